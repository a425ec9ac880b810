#include "gui/remote/NodePictures.h"

#include <QTreeWidgetItem>

#include <array>

namespace quendrel::gui {

namespace {

struct PictureNames {
    const char* own;   // res/pictures/node-NAME.svg
    const char* theme; // the freedesktop icon name, or none
};

// In NodeImage order. The hand-held has no generic picture: it is this
// program's terminal.
constexpr std::array<PictureNames, kNodeImageCount> kPictureNames{{
    {"computer", "computer"},
    {"terminal", nullptr},
    {"removable", "drive-removable-media"},
    {"harddisk", "drive-harddisk"},
    {"cdrom", "drive-optical"},
    {"folder", "folder"},
    {"file", "text-x-generic"},
}};

bool IsNodeImage(int image)
{
    return image >= 0 && image < kNodeImageCount;
}

QIcon OwnNodePicture(int image)
{
    // Each render is named with its size, so the icon reads only the ones a
    // screen asks for, when they are first shown.
    QIcon icon;
    for (int size : kNodeRenderedSizes)
        icon.addFile(OwnNodePictureFile(image, size), QSize(size, size));
    return icon;
}

} // namespace

QString OwnNodePictureFile(int image, int size)
{
    if (!IsNodeImage(image))
        return {};
    return QStringLiteral(":/pictures/node-%1-%2.png")
        .arg(QLatin1String(kPictureNames[static_cast<std::size_t>(image)].own))
        .arg(size);
}

QIcon MakeNodePicture(int image)
{
    if (!IsNodeImage(image))
        return {};
    const QIcon own = OwnNodePicture(image);
    const char* themeName = kPictureNames[static_cast<std::size_t>(image)].theme;
    return themeName ? QIcon::fromTheme(QString::fromLatin1(themeName), own) : own;
}

QIcon NodePicture(int image)
{
    if (!IsNodeImage(image))
        return {};
    // All seven are made at once, in the initialisation of a static, which
    // C++ makes safe however many threads ask first. Never freed, so that no
    // pixmap outlives the application object at exit.
    static const auto* const icons = [] {
        auto* made = new std::array<QIcon, kNodeImageCount>();
        for (int i = 0; i < kNodeImageCount; ++i)
            (*made)[static_cast<std::size_t>(i)] = MakeNodePicture(i);
        return made;
    }();
    return (*icons)[static_cast<std::size_t>(image)];
}

QPixmap NodePixmap(int image, int size)
{
    if (!IsNodeImage(image) || size <= 0)
        return {};
    return NodePicture(image).pixmap(size);
}

QPixmap SeveralFilesDragPicture()
{
    // The icon hands out the render that suits the screen's scale, marked
    // with its pixel ratio, so the picture is sharp at twice the scale too.
    constexpr int kSize = 32;
    QIcon icon;
    for (int size : {kSize, 2 * kSize})
        icon.addFile(QStringLiteral(":/pictures/several-files-%1.png").arg(size), QSize(size, size));
    return icon.pixmap(kSize);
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
