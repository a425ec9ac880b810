#pragma once
// What every dialog of the program shares: a title bar with a close box and no
// minimize or maximize box, and controls that a screen reader or a test robot
// finds by their caption.

#include <QString>

class QWidget;

namespace quendrel::gui {

// Title, system menu and close box only.
void UseDialogFrame(QWidget* dialog);

// The control's accessible name: its caption or label without the access-key
// marker ("Por&t:" is read as "Port:").
void NameForAccess(QWidget* control, const QString& caption);

} // namespace quendrel::gui
