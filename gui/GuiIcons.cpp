#include "gui/GuiIcons.h"

#include "gui/CommandIds.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace quendrel::gui {

namespace {

// A transparent square canvas with smooth edges.
QPixmap Canvas(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

QPixmap OfflinePixmap(int size)
{
    QPixmap pixmap = Canvas(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 16.0, size / 16.0);
    // A plug whose cable is cut: the port is not open.
    p.setPen(QPen(QColor(80, 80, 80), 1.4));
    p.drawLine(QPointF(1, 8), QPointF(5, 8));
    p.drawLine(QPointF(11, 8), QPointF(15, 8));
    p.setBrush(QColor(150, 150, 150));
    p.drawRect(QRectF(5, 5, 3, 6));
    p.drawRect(QRectF(8.5, 5, 2.5, 6));
    p.setPen(QPen(QColor(200, 30, 30), 2));
    p.drawLine(QPointF(4, 2), QPointF(12, 14));
    p.drawLine(QPointF(12, 2), QPointF(4, 14));
    return pixmap;
}

// One frame of the activity icon: an arrow pointing at the cradle whose lit
// segment moves one step per frame.
QPixmap ActivityPixmap(int frame, int size)
{
    QPixmap pixmap = Canvas(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 16.0, size / 16.0);
    for (int i = 0; i < 4; ++i) {
        const bool lit = i == frame - 1;
        p.setPen(Qt::NoPen);
        p.setBrush(lit ? QColor(30, 160, 60) : QColor(190, 200, 190));
        p.drawRect(QRectF(1 + i * 3, 6, 2.4, 4));
    }
    p.setBrush(QColor(30, 160, 60));
    QPainterPath head;
    head.moveTo(13, 4);
    head.lineTo(16, 8);
    head.lineTo(13, 12);
    head.closeSubpath();
    p.drawPath(head);
    return pixmap;
}

QPixmap ToolbarPixmap(int commandId, int size)
{
    QPixmap pixmap = Canvas(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 16.0, size / 16.0);
    p.setPen(QPen(QColor(40, 40, 60), 1));
    if (commandId == kCmdAddProjectToolbar) {
        // A page with a plus sign.
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2.5, 1.5, 9, 12));
        p.setPen(QPen(QColor(30, 130, 40), 2.2));
        p.drawLine(QPointF(11, 8), QPointF(11, 15));
        p.drawLine(QPointF(7.5, 11.5), QPointF(14.5, 11.5));
    } else if (commandId == kCmdReceive) {
        // An arrow into a tray: data coming from the terminal.
        p.setBrush(QColor(70, 110, 190));
        QPainterPath arrow;
        arrow.moveTo(6, 1);
        arrow.lineTo(10, 1);
        arrow.lineTo(10, 6);
        arrow.lineTo(13, 6);
        arrow.lineTo(8, 11);
        arrow.lineTo(3, 6);
        arrow.lineTo(6, 6);
        arrow.closeSubpath();
        p.drawPath(arrow);
        p.setBrush(QColor(150, 150, 160));
        p.drawRect(QRectF(1.5, 12, 13, 3));
    } else {
        // A chip with an upward arrow: new firmware. The chip's light rim
        // keeps it visible on a dark toolbar as on a light one.
        p.setPen(QPen(QColor(175, 175, 185), 1));
        p.setBrush(QColor(60, 60, 70));
        p.drawRect(QRectF(3, 7, 10, 7));
        p.setPen(QPen(QColor(200, 200, 200), 1));
        for (int i = 0; i < 4; ++i)
            p.drawLine(QPointF(4.5 + i * 2.3, 14), QPointF(4.5 + i * 2.3, 15.5));
        p.setPen(QPen(QColor(40, 40, 60), 1));
        p.setBrush(QColor(230, 150, 30));
        QPainterPath arrow;
        arrow.moveTo(8, 0.5);
        arrow.lineTo(12, 4.5);
        arrow.lineTo(9.5, 4.5);
        arrow.lineTo(9.5, 7);
        arrow.lineTo(6.5, 7);
        arrow.lineTo(6.5, 4.5);
        arrow.lineTo(4, 4.5);
        arrow.closeSubpath();
        p.drawPath(arrow);
    }
    return pixmap;
}

} // namespace

QIcon ProgramIcon()
{
    // The build's renders of the program's SVG icon, embedded: the very pictures
    // the desktop shows for the menu entry, so window, tray and menu agree.
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/quendrel-%1.png").arg(size), QSize(size, size));
    return icon;
}

// The sizes the drawings are made at: a toolbar and the status bar at one
// and at two device pixels per point.
constexpr int kDrawnSizes[] = {16, 24, 32, 48};

// The theme's picture of that name, else the program's drawing.
template <typename Draw> QIcon ThemeOr(const char* name, Draw draw)
{
    const QString themeName = QString::fromLatin1(name);
    if (QIcon::hasThemeIcon(themeName))
        return QIcon::fromTheme(themeName);
    QIcon icon;
    for (int size : kDrawnSizes)
        icon.addPixmap(draw(size));
    return icon;
}

QIcon OfflineIcon()
{
    return ThemeOr("network-offline", [](int size) { return OfflinePixmap(size); });
}

QIcon ActivityIcon(int frame)
{
    if (frame < 1 || frame > 4)
        return {};
    QIcon icon;
    for (int size : kDrawnSizes)
        icon.addPixmap(ActivityPixmap(frame, size));
    return icon;
}

QIcon ToolbarIcon(int commandId)
{
    const char* name = commandId == kCmdAddProjectToolbar ? "list-add"
                       : commandId == kCmdReceive         ? "document-save"
                                                          : "system-software-update";
    return ThemeOr(name, [commandId](int size) { return ToolbarPixmap(commandId, size); });
}

} // namespace quendrel::gui
