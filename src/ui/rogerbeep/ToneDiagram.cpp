#include "ui/rogerbeep/ToneDiagram.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "engine/document/model.h"

namespace halvoric {

namespace {

// The smallest size that shows fourteen steps apart, and the white margin
// around the bars.
constexpr QSize kMinimumSize(553, 105);
constexpr int kMargin = 3;

}  // namespace

ToneDiagram::ToneDiagram(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("toneDiagram"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setMinimumSize(kMinimumSize);
}

void ToneDiagram::setSequence(const ToneSeqRec* seq) {
    seq_ = seq;
    update();
}

void ToneDiagram::paintEvent(QPaintEvent*) {
    if (seq_ == nullptr) {
        return;
    }
    int total = 0;
    for (const ToneStep& s : seq_->Step) {
        total += s.LenCode > 0 ? s.LenCode : 0;
    }
    if (total < 1) {
        return;
    }
    const double innerWidth = width() - 2 * kMargin;
    const double innerHeight = height() - 2 * kMargin;
    const double base = height() - kMargin;
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    double x = kMargin;
    for (int i = 1; i <= kToneSteps; ++i) {
        const ToneStep& s = seq_->Step[static_cast<std::size_t>(i - 1)];
        if (s.LenCode <= 0) {
            continue;
        }
        const double w = s.LenCode * innerWidth / total;
        const double h = std::round(s.FreqCode * innerHeight / 256);
        const QColor colour = i % 2 == 1 ? QColor(255, 0, 0) : QColor(0, 0, 255);
        // A bar of no height still shows its width as a line on the base.
        const double shown = std::max(h, 1.0);
        painter.fillRect(QRectF(x, base - shown, w, shown), colour);
        x += w;
    }
}

}  // namespace halvoric
