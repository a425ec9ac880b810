#pragma once
// What every window of the program shares in its frame and for assistive
// technology: dialogs carry a title bar with a close box but no minimize or
// maximize box, and every control has an accessible name, its caption or the
// text of its label, so screen readers and test robots find it by its text.

#include <QString>

class QDialog;
class QLabel;
class QMessageBox;
class QWidget;

namespace quendrel::gui {

// A dialog's frame: title, system menu and close box only.
void SetDialogFrame(QDialog& dialog);
// The accessible name of a control from its caption or label: access-key
// markers, a trailing colon and surrounding blanks go ("DFU       :" is "DFU").
void SetAccessibleText(QWidget* control, const QString& caption);
QString AccessibleTextOf(const QString& caption);
// The caption without its access-key markers ("Por&t:" is "Port:"), trimmed.
QString WithoutAccessKeyMarks(const QString& caption);
// A label names its control: the buddy of its access key, and the name of both
// (on Linux a list box's own name is its value; the label is found through it).
void SetLabel(QLabel* label, QWidget* control);
// A message box wide enough that the window manager shows its whole title.
void KeepTitleVisible(QMessageBox& box);

} // namespace quendrel::gui
