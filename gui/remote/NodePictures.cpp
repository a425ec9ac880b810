#include "gui/remote/NodePictures.h"

#include "gui/GuiIcons.h"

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

QString OwnName(int image)
{
    return QStringLiteral("node-") + QLatin1String(kPictureNames[static_cast<std::size_t>(image)].own);
}

} // namespace

QString OwnNodePictureFile(int image, int size)
{
    if (!IsNodeImage(image))
        return {};
    return EmbeddedPictureFile(OwnName(image), size);
}

QIcon MakeNodePicture(int image)
{
    if (!IsNodeImage(image))
        return {};
    const QIcon own = EmbeddedPicture(OwnName(image), kNodeRenderedSizes);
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
    constexpr int kSizes[] = {32, 64};
    return EmbeddedPicture(QStringLiteral("several-files"), kSizes).pixmap(kSizes[0]);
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
