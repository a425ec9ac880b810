#pragma once
// CTerminalStatusDialog: "Terminal Status", the terminal's firmware version
// and the total, used and free bytes of its disks C: and D:, or "UnFormat"
// for a disk that is not formatted.

#include <QDialog>

#include <map>

class QLineEdit;

namespace quendrel {
struct TerminalStatusValues;
}

namespace quendrel::gui {

class TerminalStatusDialog : public QDialog {
    Q_OBJECT
public:
    // The value fields.
    enum Field : int {
        kVersion = 1025,
        kCTotal = 1011,
        kCUsed = 1012,
        kCFree = 1013,
        kDTotal = 1017,
        kDUsed = 1018,
        kDFree = 1019,
    };

    explicit TerminalStatusDialog(QWidget* parent = nullptr);

    // The values shown; a negative free count shows "UnFormat" in all three
    // fields of its disk.
    void SetStatusValues(const QString& version, int cTotal, int cUsed, int cFree, int dTotal, int dUsed, int dFree);
    void SetStatusValues(const TerminalStatusValues& values);

    QString FieldText(int fieldId) const;
    QLineEdit* FieldWidget(int fieldId) const;

private:
    QLineEdit* AddField(int fieldId, const QString& label);
    void ShowDisk(int totalField, int usedField, int freeField, int total, int used, int free);

    std::map<int, QLineEdit*> fields_;
};

} // namespace quendrel::gui
