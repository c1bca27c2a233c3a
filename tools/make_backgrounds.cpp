// Draws the two tiled background pictures of the main window, PIC/BK_1.jpg
// (English) and PIC/BK_2.jpg (Chinese). Not part of the build; run once when
// the pictures should change:
//   g++ -std=c++20 -fPIC tools/make_backgrounds.cpp $(pkg-config --cflags --libs Qt6Gui) \
//       -o /tmp/make_backgrounds && QT_QPA_PLATFORM=offscreen /tmp/make_backgrounds data/PIC

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {

// A tile of soft waves; the picture's one-pixel rim is not used for tiling,
// so the pattern repeats over the inner size.
QImage makeTile(QColor base, QColor wave, QColor dot) {
    const int inner = 160;
    QImage img(inner + 2, inner + 2, QImage::Format_RGB32);
    img.fill(base);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(1, 1);
    p.setClipRect(QRect(0, 0, inner, inner));
    p.setPen(QPen(wave, 1.4));
    for (int row = -1; row <= 4; ++row) {
        QPainterPath path;
        const double y0 = row * 40.0 + 20.0;
        path.moveTo(-10, y0);
        for (int x = -10; x <= inner + 10; x += 2) {
            path.lineTo(x, y0 + 6.0 * std::sin(x * 2.0 * M_PI / inner * 2.0));
        }
        p.drawPath(path);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(dot);
    for (int gx = 0; gx < 4; ++gx) {
        for (int gy = 0; gy < 4; ++gy) {
            p.drawEllipse(QPointF(gx * 40.0 + 20.0, gy * 40.0 + 40.0), 1.6, 1.6);
        }
    }
    p.end();
    // The rim copies the opposite edges, as a tile's neighbours would show.
    for (int i = 0; i < inner + 2; ++i) {
        img.setPixel(0, i, img.pixel(inner, i));
        img.setPixel(inner + 1, i, img.pixel(1, i));
        img.setPixel(i, 0, img.pixel(i, inner));
        img.setPixel(i, inner + 1, img.pixel(i, 1));
    }
    return img;
}

}  // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString("data/PIC");
    bool ok = makeTile(QColor(214, 224, 236), QColor(190, 204, 222), QColor(170, 186, 210))
                  .save(dir + "/BK_1.jpg", "JPG", 85);
    ok = makeTile(QColor(234, 226, 212), QColor(218, 206, 186), QColor(205, 188, 160))
             .save(dir + "/BK_2.jpg", "JPG", 85) &&
         ok;
    return ok ? 0 : 1;
}
