#pragma once
// The accessible names of the project-mode forms (the project view, Data
// Receive, Terminal Status, the folder picker): the caption as it stands,
// colon and all, so a screen reader reads what the form shows. The frame and
// the names of the other windows are in gui/WindowLook.

#include <QString>

class QWidget;

namespace quendrel::gui {

// The control's accessible name: its caption or label without the access-key
// marker ("Por&t:" is read as "Port:").
void NameForAccess(QWidget* control, const QString& caption);

} // namespace quendrel::gui
