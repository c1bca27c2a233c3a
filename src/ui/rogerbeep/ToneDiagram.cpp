#include "ui/rogerbeep/ToneDiagram.h"

#include <algorithm>
#include <cmath>

#include <QPainter>

#include "engine/document/model.h"

namespace halvoric {

ToneDiagram::ToneDiagram(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("toneDiagram"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setMinimumSize(8295 / kTwipsPerPixel, 1575 / kTwipsPerPixel);
}

void ToneDiagram::setSequence(const ToneSeqRec* seq) {
    seq_ = seq;
    update();
}

void ToneDiagram::paintEvent(QPaintEvent*) {
    if (seq_ == nullptr) {
        return;
    }
    // The drawing is worked out in twips, the box's own scale, then shown at
    // the widget's size.
    const double innerW = width() * kTwipsPerPixel;
    const double innerH = height() * kTwipsPerPixel;
    const double W = std::nearbyint(innerW - 100);
    const double H = std::nearbyint(innerH - 100);
    int total = 0;
    for (const ToneStep& s : seq_->Step) {
        total += s.LenCode > 0 ? s.LenCode : 0;
    }
    if (total < 1) {
        return;
    }
    QPainter painter(this);
    painter.scale(1.0 / kTwipsPerPixel, 1.0 / kTwipsPerPixel);
    painter.setPen(Qt::NoPen);
    double x = 50;
    const double base = innerH - 50;
    for (int i = 1; i <= kToneSteps; ++i) {
        const ToneStep& s = seq_->Step[static_cast<std::size_t>(i - 1)];
        if (s.LenCode <= 0) {
            continue;
        }
        // nearbyint rounds ties to even.
        const double w = std::nearbyint(s.LenCode * W / total);
        const double h = std::nearbyint(s.FreqCode * H / 256);
        const QColor colour = i % 2 == 1 ? QColor(255, 0, 0) : QColor(0, 0, 255);
        // A bar of no height still shows its width as a line on the base.
        const double shown = std::max(h, double{kTwipsPerPixel});
        painter.fillRect(QRectF(x, base - shown, w, shown), colour);
        x += w;
    }
}

}  // namespace halvoric
