#pragma once
// The window's layout kept in the profile (section "Window"): its size,
// place and state (normal or maximized, where the toolbar sits) and the
// shares of remote mode's two splitters. Written when the main frame goes,
// read back at the next start and placed on a screen that is there now.

#include <QByteArray>
#include <QSize>

#include <optional>

namespace quendrel {
class SettingsStore;
}

namespace quendrel::gui {

class MainFrame;

struct WindowLayout {
    QByteArray geometry; // QWidget::saveGeometry: place, size, maximized, screen
    QByteArray state;    // QMainWindow::saveState: the toolbar
    std::optional<int> topShare;
    std::optional<int> leftShare;
    bool Empty() const { return geometry.isEmpty(); }
};

WindowLayout ReadWindowLayout(const SettingsStore& store);
void WriteWindowLayout(SettingsStore& store, const WindowLayout& layout);

WindowLayout CaptureWindowLayout(const MainFrame& frame);
// Puts the window where the layout says, moved onto the screens there are
// now; false for an empty or unreadable layout (the window is as it was).
bool ApplyWindowLayout(MainFrame& frame, const WindowLayout& layout);

// The size remote mode opens at when no layout was kept: both trees and the
// log readable, within the screen's free area.
QSize RemoteStartSize(const MainFrame& frame);

} // namespace quendrel::gui
