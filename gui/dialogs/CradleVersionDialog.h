#pragma once
// CCradleVersionDlg (form 402, English only): the cradle's firmware version in
// a text field, with an OK button.

#include <QDialog>

class QLineEdit;

namespace quendrel::gui {

class CradleVersionDialog : public QDialog {
    Q_OBJECT
public:
    CradleVersionDialog(int tenths, const QString& text, QWidget* parent = nullptr);
    int Version() const { return tenths_; }
    QString Text() const;

private:
    int tenths_;
    QLineEdit* field_;
};

} // namespace quendrel::gui
