#pragma once
// The window's icons. The program and tray icon (143) is the program's own SVG
// icon (packaging/icons) as rendered by the build. The port pane's offline
// look (138) and the toolbar buttons are the desktop icon theme's generic
// pictures where it has them (network-offline, list-add, document-save,
// system-software-update), so they follow a dark palette and any scale, and
// the program's own drawings where it has not; the four frames of the serial
// writer's activity icon (130, 131, 133, 134) are always the program's own.

#include <QIcon>

namespace quendrel::gui {

QIcon ProgramIcon();
QIcon OfflineIcon();
// Frames 1 to 4; any other frame has no icon (a null icon).
QIcon ActivityIcon(int frame);
QIcon ToolbarIcon(int commandId);

} // namespace quendrel::gui
