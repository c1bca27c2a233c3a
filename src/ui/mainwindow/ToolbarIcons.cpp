#include "ui/mainwindow/ToolbarIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace halvoric {

namespace {

constexpr int kSize = 32;

const QColor kInk(40, 52, 72);
const QColor kPaper(250, 250, 246);
const QColor kAccent(40, 110, 190);
const QColor kGreen(46, 140, 70);
const QColor kRed(190, 50, 40);

void drawPage(QPainter& p) {
    QPainterPath page;
    page.moveTo(7, 3);
    page.lineTo(20, 3);
    page.lineTo(26, 9);
    page.lineTo(26, 29);
    page.lineTo(7, 29);
    page.closeSubpath();
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(kPaper);
    p.drawPath(page);
    p.drawLine(QPointF(20, 3), QPointF(20, 9));
    p.drawLine(QPointF(20, 9), QPointF(26, 9));
}

void drawFolder(QPainter& p) {
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(QColor(235, 190, 80));
    QPainterPath back;
    back.moveTo(3, 8);
    back.lineTo(11, 8);
    back.lineTo(13, 11);
    back.lineTo(27, 11);
    back.lineTo(27, 26);
    back.lineTo(3, 26);
    back.closeSubpath();
    p.drawPath(back);
    p.setBrush(QColor(250, 215, 120));
    QPolygonF front({QPointF(3, 26), QPointF(7, 15), QPointF(30, 15), QPointF(27, 26)});
    p.drawPolygon(front);
}

void drawDisk(QPainter& p) {
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(kAccent);
    p.drawRoundedRect(QRectF(4, 4, 24, 24), 2, 2);
    p.setBrush(kPaper);
    p.drawRect(QRectF(9, 4, 14, 9));
    p.setBrush(QColor(220, 225, 235));
    p.drawRect(QRectF(8, 18, 16, 10));
    p.setBrush(kInk);
    p.drawRect(QRectF(18, 6, 3, 5));
}

void drawPrinter(QPainter& p) {
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(kPaper);
    p.drawRect(QRectF(9, 3, 14, 10));
    p.setBrush(QColor(180, 185, 195));
    p.drawRoundedRect(QRectF(3, 12, 26, 11), 2, 2);
    p.setBrush(kPaper);
    p.drawRect(QRectF(9, 19, 14, 10));
    p.setBrush(kGreen);
    p.drawEllipse(QPointF(25, 16), 1.5, 1.5);
}

void drawRadio(QPainter& p, const QRectF& body) {
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(QColor(70, 78, 92));
    p.drawRoundedRect(body, 2, 2);
    p.setBrush(QColor(170, 220, 170));
    p.drawRect(QRectF(body.left() + 3, body.top() + 3, body.width() * 0.55, body.height() - 6));
    p.setBrush(QColor(200, 200, 200));
    p.drawEllipse(QPointF(body.right() - 5, body.center().y()), 2.5, 2.5);
    p.drawLine(QPointF(body.right() - 4, body.top()), QPointF(body.right() - 1, body.top() - 7));
}

void drawArrow(QPainter& p, QPointF from, QPointF to, const QColor& color) {
    p.setPen(QPen(color, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, to);
    QLineF shaft(to, from);
    QLineF wing1 = shaft;
    wing1.setLength(6);
    wing1.setAngle(shaft.angle() + 35);
    QLineF wing2 = shaft;
    wing2.setLength(6);
    wing2.setAngle(shaft.angle() - 35);
    p.drawLine(wing1);
    p.drawLine(wing2);
}

void drawPlug(QPainter& p) {
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(QColor(120, 128, 140));
    QPolygonF shell({QPointF(4, 9), QPointF(28, 9), QPointF(25, 21), QPointF(7, 21)});
    p.drawPolygon(shell);
    p.setBrush(kPaper);
    for (int i = 0; i < 5; ++i) {
        p.drawEllipse(QPointF(8.5 + i * 3.75, 13), 1.1, 1.1);
    }
    for (int i = 0; i < 4; ++i) {
        p.drawEllipse(QPointF(10.5 + i * 3.75, 17), 1.1, 1.1);
    }
    p.setPen(QPen(kInk, 2));
    p.drawLine(QPointF(16, 21), QPointF(16, 29));
}

void drawInfo(QPainter& p) {
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(kAccent);
    p.drawEllipse(QRectF(3, 3, 26, 26));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(16, 9.5), 2.2, 2.2);
    p.drawRoundedRect(QRectF(14, 13, 4, 11), 1, 1);
}

void drawCross(QPainter& p) {
    p.setPen(QPen(kInk, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(9, 9), QPointF(23, 23));
    p.drawLine(QPointF(23, 9), QPointF(9, 23));
}

void drawSymbol(QPainter& p, ToolbarSymbol symbol) {
    switch (symbol) {
        case ToolbarSymbol::NewDocument:
            drawPage(p);
            p.setPen(QPen(kGreen, 2.5));
            p.drawLine(QPointF(16.5, 13), QPointF(16.5, 23));
            p.drawLine(QPointF(11.5, 18), QPointF(21.5, 18));
            break;
        case ToolbarSymbol::OpenDocument:
            drawFolder(p);
            break;
        case ToolbarSymbol::SaveDocument:
            drawDisk(p);
            break;
        case ToolbarSymbol::Print:
            drawPrinter(p);
            break;
        case ToolbarSymbol::ReadFromRadio:
            drawRadio(p, QRectF(2, 11, 16, 18));
            drawArrow(p, QPointF(19, 20), QPointF(30, 20), kGreen);
            break;
        case ToolbarSymbol::WriteToRadio:
            drawRadio(p, QRectF(14, 11, 16, 18));
            drawArrow(p, QPointF(2, 20), QPointF(13, 20), kRed);
            break;
        case ToolbarSymbol::BatchWrite:
            drawRadio(p, QRectF(18, 6, 12, 12));
            drawRadio(p, QRectF(18, 19, 12, 12));
            drawArrow(p, QPointF(2, 18), QPointF(15, 18), kRed);
            break;
        case ToolbarSymbol::Port:
            drawPlug(p);
            break;
        case ToolbarSymbol::About:
            drawInfo(p);
            break;
        case ToolbarSymbol::ClosePanel:
            drawCross(p);
            break;
    }
}

// The freedesktop names of the symbols a theme has; the radio's own are ours alone.
QString themeName(ToolbarSymbol symbol) {
    switch (symbol) {
        case ToolbarSymbol::NewDocument:
            return QStringLiteral("document-new");
        case ToolbarSymbol::OpenDocument:
            return QStringLiteral("document-open");
        case ToolbarSymbol::SaveDocument:
            return QStringLiteral("document-save");
        case ToolbarSymbol::Print:
            return QStringLiteral("document-print-preview");
        case ToolbarSymbol::About:
            return QStringLiteral("help-about");
        case ToolbarSymbol::ClosePanel:
            return QStringLiteral("window-close");
        default:
            return {};
    }
}

}  // namespace

QIcon ToolbarIcon(ToolbarSymbol symbol) {
    QPixmap pm(kSize, kSize);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    drawSymbol(p, symbol);
    p.end();
    const QString name = themeName(symbol);
    return name.isEmpty() ? QIcon(pm) : QIcon::fromTheme(name, QIcon(pm));
}

QIcon ProgramIcon() {
    QPixmap pm(kSize, kSize);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    drawRadio(p, QRectF(3, 12, 26, 17));
    p.end();
    return QIcon(pm);
}

}  // namespace halvoric
