#pragma once
// The window's icons. The program and tray icon (143) is the program's own SVG
// icon (packaging/icons) as rendered by the build; the port pane's offline look
// (138), the four frames of the serial writer's activity icon (130, 131, 133,
// 134) and the toolbar buttons are drawn at run time.

#include <QIcon>

namespace quendrel::gui {

QIcon ProgramIcon();
QIcon OfflineIcon();
// Frames 1 to 4; any other frame has no icon (a null icon).
QIcon ActivityIcon(int frame);
QIcon ToolbarIcon(int commandId);

} // namespace quendrel::gui
