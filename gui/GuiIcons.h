#pragma once
// The window's icons. The program and tray icon (143) is the program's own SVG
// icon (packaging/icons) as rendered by the build. The port pane's offline
// look (138) and the toolbar buttons are the desktop icon theme's generic
// pictures where it has them (network-offline, list-add, document-save,
// system-software-update), so they follow a dark palette and any scale, and
// the program's own pictures where it has not; the four frames of the serial
// writer's activity icon (130, 131, 133, 134) are always the program's own.
// The program's own are SVG drawings (res/pictures) rendered by the build.

#include <QIcon>
#include <QString>

#include <span>

namespace quendrel::gui {

// The resource path of the build's render of res/pictures/NAME.svg at one size.
QString EmbeddedPictureFile(const QString& name, int size);
// The program's own picture res/pictures/NAME.svg, as the build rendered and
// embedded it at each of the sizes. Each render is named with its size, so the
// icon reads only the ones a screen asks for, when they are first shown.
QIcon EmbeddedPicture(const QString& name, std::span<const int> sizes);

QIcon ProgramIcon();
QIcon OfflineIcon();
// Frames 1 to 4; any other frame has no icon (a null icon).
QIcon ActivityIcon(int frame);
QIcon ToolbarIcon(int commandId);

} // namespace quendrel::gui
