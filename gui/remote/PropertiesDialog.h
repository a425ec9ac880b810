#pragma once
// CPropertiesDlg (form 161, "Properties"): what the terminal said about a disk,
// a folder or a file, in read-only fields, closed with OK.
//
//   field  folder / file                       disk
//   1031   name                                name
//   1035   "File Folder" / "File"              "Local Disc"
//   1032   location (path up to its last \)    used space    (label "Used Space")
//   1033   size, "%ld bytes"                   free space    (label "Free Space")
//   1034   date and time of the last change    capacity      (label "Capacity")
//
// A disk that is not formatted (free space negative) shows "UnFormat" in all
// three of its numbers.

#include "ops/remote/TerminalProperties.h"

#include <QDialog>

#include <map>

class QLabel;
class QLineEdit;

namespace quendrel::gui {

class PropertiesDialog : public QDialog {
    Q_OBJECT
public:
    explicit PropertiesDialog(const TerminalProperties& properties, QWidget* parent = nullptr);

    // The text of a field (1031 to 1035) or of a label (1037 to 1041).
    QString FieldText(int controlId) const;
    QString LabelText(int controlId) const;

private:
    void FillControls(const TerminalProperties& p);
    void SetField(int controlId, const QString& text);

    std::map<int, QLineEdit*> fields_;
    std::map<int, QLabel*> labels_;
};

} // namespace quendrel::gui
