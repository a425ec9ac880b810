#include "gui/project/ProjectIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace quendrel::gui {

namespace {

// The hand-held terminal, small, with its screen and keys, inside the rectangle.
void DrawTerminal(QPainter& p, const QRectF& r)
{
    p.save();
    p.translate(r.topLeft());
    p.scale(r.width() / 14.0, r.height() / 24.0);
    p.setPen(QPen(QColor(40, 40, 60), 0.9));
    p.setBrush(QColor(70, 90, 140));
    p.drawRoundedRect(QRectF(0, 0, 14, 24), 2.5, 2.5);
    p.setBrush(QColor(190, 230, 200));
    p.drawRect(QRectF(2.5, 3, 9, 8));
    p.setBrush(QColor(220, 220, 230));
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col)
            p.drawRect(QRectF(2.5 + col * 3.2, 13 + row * 3.3, 2.2, 2.2));
    }
    p.restore();
}

// A PC screen on its foot.
void DrawMonitor(QPainter& p, const QRectF& r)
{
    p.save();
    p.translate(r.topLeft());
    p.scale(r.width() / 14.0, r.height() / 14.0);
    p.setPen(QPen(QColor(50, 50, 60), 0.9));
    p.setBrush(QColor(200, 200, 210));
    p.drawRoundedRect(QRectF(0, 0, 14, 10), 1, 1);
    p.setBrush(QColor(90, 150, 220));
    p.drawRect(QRectF(1.5, 1.5, 11, 7));
    p.setBrush(QColor(160, 160, 170));
    p.drawRect(QRectF(5.5, 10, 3, 2));
    p.drawRect(QRectF(3, 12, 8, 1.6));
    p.restore();
}

// A bold arrow from one point to another.
void DrawArrow(QPainter& p, QPointF from, QPointF to, const QColor& colour)
{
    p.save();
    p.setPen(QPen(colour, 2.6, Qt::SolidLine, Qt::RoundCap));
    const QLineF line(from, to);
    QLineF shaft = line;
    shaft.setLength(line.length() - 3.5);
    p.drawLine(shaft);
    QLineF wing(to, from);
    wing.setLength(5);
    QPainterPath head;
    head.moveTo(to);
    QLineF left = wing;
    left.setAngle(wing.angle() + 30);
    QLineF right = wing;
    right.setAngle(wing.angle() - 30);
    head.lineTo(left.p2());
    head.lineTo(right.p2());
    head.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(head);
    p.restore();
}

void DrawStatus(QPainter& p)
{
    DrawTerminal(p, QRectF(4, 5, 13, 23));
    // A round "i" beside it: information about the terminal.
    p.setPen(QPen(QColor(20, 70, 150), 1));
    p.setBrush(QColor(60, 130, 220));
    p.drawEllipse(QRectF(17, 3, 12, 12));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(22.2, 5.2, 1.8, 1.8));
    p.drawRect(QRectF(22.2, 8, 1.8, 5));
    // Two bars for its disks.
    p.setPen(QPen(QColor(60, 60, 70), 0.8));
    p.setBrush(QColor(230, 230, 235));
    p.drawRect(QRectF(19, 19, 10, 3));
    p.drawRect(QRectF(19, 24, 10, 3));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 160, 70));
    p.drawRect(QRectF(19.5, 19.5, 6, 2));
    p.setBrush(QColor(230, 150, 30));
    p.drawRect(QRectF(19.5, 24.5, 3, 2));
}

void DrawSetup(QPainter& p)
{
    // The terminal standing in its cradle, with the cable to the PC.
    DrawTerminal(p, QRectF(5, 2, 12, 20));
    p.setPen(QPen(QColor(40, 40, 50), 0.9));
    p.setBrush(QColor(120, 120, 130));
    p.drawRoundedRect(QRectF(2, 20, 18, 7), 1.5, 1.5);
    p.setPen(QPen(QColor(50, 50, 50), 1.6));
    p.setBrush(Qt::NoBrush);
    QPainterPath cable;
    cable.moveTo(20, 24);
    cable.cubicTo(25, 24, 23, 30, 29, 29);
    p.drawPath(cable);
    // A gear: the connection's settings.
    p.save();
    p.translate(24, 10);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(110, 110, 120));
    for (int i = 0; i < 8; ++i) {
        p.drawRect(QRectF(-1.3, -6.5, 2.6, 3));
        p.rotate(45);
    }
    p.drawEllipse(QRectF(-4.5, -4.5, 9, 9));
    p.setBrush(QColor(235, 235, 240));
    p.drawEllipse(QRectF(-1.8, -1.8, 3.6, 3.6));
    p.restore();
}

QPixmap ButtonPixmap(int bitmapId, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);
    switch (bitmapId) {
    case kStatusBitmap:
        DrawStatus(p);
        break;
    case kSendBitmap:
        // From the PC to the terminal.
        DrawMonitor(p, QRectF(1, 9, 12, 12));
        DrawArrow(p, QPointF(12, 16), QPointF(21, 16), QColor(30, 140, 50));
        DrawTerminal(p, QRectF(20, 4, 11, 24));
        break;
    case kReceiveBitmap:
        // From the terminal to the PC.
        DrawTerminal(p, QRectF(1, 4, 11, 24));
        DrawArrow(p, QPointF(11, 16), QPointF(20, 16), QColor(40, 90, 190));
        DrawMonitor(p, QRectF(19, 9, 12, 12));
        break;
    case kSetupBitmap:
        DrawSetup(p);
        break;
    default:
        break;
    }
    return pixmap;
}

} // namespace

QIcon ProjectButtonIcon(int bitmapId)
{
    if (bitmapId != kStatusBitmap && bitmapId != kSendBitmap && bitmapId != kReceiveBitmap && bitmapId != kSetupBitmap)
        return {};
    QIcon icon;
    for (int size : {32, 48, 64})
        icon.addPixmap(ButtonPixmap(bitmapId, size));
    return icon;
}

} // namespace quendrel::gui
