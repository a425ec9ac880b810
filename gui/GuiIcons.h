#pragma once
// The window's icons, drawn at run time so the program carries no image files:
// the program and tray icon (143), the port pane's offline look (138), the
// four frames of the serial writer's activity icon (130, 131, 133, 134) and the
// toolbar buttons.

#include <QIcon>

namespace quendrel::gui {

QIcon ProgramIcon();
QIcon OfflineIcon();
// Frames 1 to 4; any other frame has no icon (a null icon).
QIcon ActivityIcon(int frame);
QIcon ToolbarIcon(int commandId);

} // namespace quendrel::gui
