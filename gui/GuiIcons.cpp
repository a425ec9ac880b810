#include "gui/GuiIcons.h"

#include "gui/CommandIds.h"

#include <array>

namespace quendrel::gui {

namespace {

// The sizes the build renders the toolbar's and the status bar's own pictures
// at: 16 and 24 points at one and at two device pixels per point.
constexpr int kRenderedSizes[] = {16, 24, 32, 48};

QIcon OwnPicture(const QString& name)
{
    return EmbeddedPicture(name, kRenderedSizes);
}

// The theme's picture of that name, else the program's own.
QIcon ThemeOr(const char* themeName, const char* ownName)
{
    return QIcon::fromTheme(QString::fromLatin1(themeName), OwnPicture(QString::fromLatin1(ownName)));
}

} // namespace

QString EmbeddedPictureFile(const QString& name, int size)
{
    return QStringLiteral(":/pictures/%1-%2.png").arg(name).arg(size);
}

QIcon EmbeddedPicture(const QString& name, std::span<const int> sizes)
{
    QIcon icon;
    for (int size : sizes)
        icon.addFile(EmbeddedPictureFile(name, size), QSize(size, size));
    return icon;
}

QIcon ProgramIcon()
{
    // The build's renders of the program's SVG icon, embedded: the very pictures
    // the desktop shows for the menu entry, so window, tray and menu agree.
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/quendrel-%1.png").arg(size), QSize(size, size));
    return icon;
}

QIcon OfflineIcon()
{
    return ThemeOr("network-offline", "offline");
}

QIcon ActivityIcon(int frame)
{
    if (frame < 1 || frame > 4)
        return {};
    // The frames change with every burst the serial writer sends: made once.
    static const std::array<QIcon, 4> frames{
        OwnPicture(QStringLiteral("activity-1")), OwnPicture(QStringLiteral("activity-2")),
        OwnPicture(QStringLiteral("activity-3")), OwnPicture(QStringLiteral("activity-4"))};
    return frames[static_cast<std::size_t>(frame - 1)];
}

QIcon ToolbarIcon(int commandId)
{
    if (commandId == kCmdAddProjectToolbar)
        return ThemeOr("list-add", "toolbar-add");
    if (commandId == kCmdReceive)
        return ThemeOr("document-save", "toolbar-receive");
    return ThemeOr("system-software-update", "toolbar-firmware");
}

} // namespace quendrel::gui
