#include "gui/remote/NodePictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QTreeWidgetItem>

#include <array>

namespace quendrel::gui {

namespace {

const QColor kOutline(50, 50, 60);
const QColor kMetal(196, 198, 204);
const QColor kMetalDark(132, 136, 146);
const QColor kLed(40, 190, 70);

// Every picture is drawn on a 16-unit grid and scaled to the size asked for,
// so the 16- and 32-pixel drawings are the same picture.
void DrawComputer(QPainter& p)
{
    // A monitor with a blue screen on a foot, the box below it.
    p.setBrush(kMetal);
    p.drawRoundedRect(QRectF(2.5, 1.5, 11, 8.5), 1, 1);
    p.setBrush(QColor(60, 110, 200));
    p.drawRect(QRectF(4, 3, 8, 5.5));
    p.setBrush(kMetalDark);
    p.drawRect(QRectF(6.5, 10, 3, 1.5));
    p.setBrush(kMetal);
    p.drawRect(QRectF(1.5, 11.5, 13, 3));
    p.setPen(Qt::NoPen);
    p.setBrush(kLed);
    p.drawRect(QRectF(11.5, 12.5, 1.5, 1));
}

void DrawTerminal(QPainter& p)
{
    // The hand-held: a tall body with its display and keypad.
    p.setBrush(QColor(70, 90, 140));
    p.drawRoundedRect(QRectF(4, 0.5, 8, 15), 1.5, 1.5);
    p.setBrush(QColor(190, 230, 200));
    p.drawRect(QRectF(5.5, 2, 5, 4.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(225, 225, 235));
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col)
            p.drawRect(QRectF(5.5 + col * 1.8, 8 + row * 2, 1.2, 1.3));
    }
}

// The flat box that the three kinds of drive share, seen from the front.
void DrawDriveBox(QPainter& p, double top)
{
    p.setBrush(kMetal);
    QPainterPath box;
    box.moveTo(1.5, top + 3);
    box.lineTo(3.5, top);
    box.lineTo(14.5, top);
    box.lineTo(14.5, top + 5);
    box.lineTo(12.5, top + 8);
    box.lineTo(1.5, top + 8);
    box.closeSubpath();
    p.drawPath(box);
    p.drawLine(QPointF(1.5, top + 3), QPointF(12.5, top + 3));
    p.drawLine(QPointF(12.5, top + 3), QPointF(14.5, top));
    p.drawLine(QPointF(12.5, top + 3), QPointF(12.5, top + 8));
}

void DrawRemovable(QPainter& p)
{
    DrawDriveBox(p, 6);
    // A slot with a card half inserted.
    p.setBrush(QColor(230, 150, 40));
    p.drawRect(QRectF(4, 2, 6, 6));
    p.setPen(QPen(kOutline, 1));
    p.drawLine(QPointF(3, 12), QPointF(11, 12));
}

void DrawHardDisk(QPainter& p)
{
    DrawDriveBox(p, 4);
    // The platter seen through the top, the light and the slot on the front.
    p.setBrush(kMetalDark);
    p.drawEllipse(QRectF(5, 4.6, 6, 1.8));
    p.setPen(Qt::NoPen);
    p.setBrush(kLed);
    p.drawRect(QRectF(9.5, 9, 2, 1.5));
    p.setBrush(kMetalDark);
    p.drawRect(QRectF(3, 9.3, 5, 0.9));
}

void DrawCdDrive(QPainter& p)
{
    DrawDriveBox(p, 7);
    // A disc resting on the drive.
    p.setBrush(QColor(215, 220, 235));
    p.drawEllipse(QRectF(3, 0.5, 9, 9));
    p.setBrush(QColor(150, 170, 220));
    p.drawEllipse(QRectF(5.5, 3, 4, 4));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(6.8, 4.3, 1.4, 1.4));
}

void DrawFolder(QPainter& p)
{
    p.setBrush(QColor(220, 170, 50));
    QPainterPath back;
    back.moveTo(1, 3);
    back.lineTo(6, 3);
    back.lineTo(7.5, 4.5);
    back.lineTo(15, 4.5);
    back.lineTo(15, 14);
    back.lineTo(1, 14);
    back.closeSubpath();
    p.drawPath(back);
    p.setBrush(QColor(250, 210, 90));
    QPainterPath front;
    front.moveTo(1, 14);
    front.lineTo(3, 7);
    front.lineTo(16 - 0.5, 7);
    front.lineTo(15, 14);
    front.closeSubpath();
    p.drawPath(front);
}

// A sheet with a folded corner and lines of text, its top left at (x, y).
void DrawSheet(QPainter& p, double x, double y)
{
    p.setBrush(Qt::white);
    QPainterPath sheet;
    sheet.moveTo(x, y);
    sheet.lineTo(x + 7, y);
    sheet.lineTo(x + 10, y + 3);
    sheet.lineTo(x + 10, y + 14);
    sheet.lineTo(x, y + 14);
    sheet.closeSubpath();
    p.drawPath(sheet);
    p.setBrush(QColor(215, 215, 225));
    QPainterPath corner;
    corner.moveTo(x + 7, y);
    corner.lineTo(x + 7, y + 3);
    corner.lineTo(x + 10, y + 3);
    corner.closeSubpath();
    p.drawPath(corner);
    p.save();
    p.setPen(QPen(QColor(120, 130, 160), 0.8));
    for (int i = 0; i < 4; ++i)
        p.drawLine(QPointF(x + 2, y + 5.5 + i * 2), QPointF(x + 8, y + 5.5 + i * 2));
    p.restore();
}

void DrawFile(QPainter& p)
{
    DrawSheet(p, 3, 1);
}

void DrawPicture(QPainter& p, int image)
{
    switch (image) {
    case kImageComputer:
        DrawComputer(p);
        break;
    case kImageTerminal:
        DrawTerminal(p);
        break;
    case kImageRemovable:
        DrawRemovable(p);
        break;
    case kImageHardDisk:
        DrawHardDisk(p);
        break;
    case kImageCdDrive:
        DrawCdDrive(p);
        break;
    case kImageFolder:
        DrawFolder(p);
        break;
    default:
        DrawFile(p);
        break;
    }
}

QPixmap Canvas(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

} // namespace

QPixmap NodePixmap(int image, int size)
{
    if (image < 0 || image >= kNodeImageCount || size <= 0)
        return {};
    QPixmap pixmap = Canvas(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 16.0, size / 16.0);
    p.setPen(QPen(kOutline, 0.9));
    DrawPicture(p, image);
    return pixmap;
}

QIcon NodePicture(int image)
{
    if (image < 0 || image >= kNodeImageCount)
        return {};
    // Drawn once: every node refers to the same icon (icons are shared
    // values), instead of holding pixmaps of its own. Never freed, so that no
    // pixmap outlives the application object at exit.
    static auto* icons = new std::array<QIcon, kNodeImageCount>();
    QIcon& icon = (*icons)[static_cast<std::size_t>(image)];
    if (icon.isNull()) {
        for (int size : {kNodePictureSize, 2 * kNodePictureSize})
            icon.addPixmap(NodePixmap(image, size));
    }
    return icon;
}

QPixmap SeveralFilesDragPicture()
{
    constexpr int kSize = 32;
    QPixmap pixmap = Canvas(kSize);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(kSize / 24.0, kSize / 24.0);
    p.setPen(QPen(kOutline, 0.9));
    // Three sheets fanned out, the plus sign in front of them.
    DrawSheet(p, 1, 1);
    DrawSheet(p, 4, 3.5);
    DrawSheet(p, 7, 6);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 140, 50));
    p.drawEllipse(QRectF(14, 14, 9.5, 9.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(18, 15.8, 1.6, 6));
    p.drawRect(QRectF(15.8, 18, 6, 1.6));
    return pixmap;
}

void SetNodeImage(QTreeWidgetItem* node, int image)
{
    if (!node)
        return;
    node->setData(0, kNodeImageRole, image);
    node->setIcon(0, NodePicture(image));
}

int NodeImageOf(const QTreeWidgetItem* node)
{
    if (!node)
        return -1;
    bool ok = false;
    const int image = node->data(0, kNodeImageRole).toInt(&ok);
    return ok ? image : -1;
}

} // namespace quendrel::gui
