#pragma once
// The About dialog (form 100, English only): the program's icon, name and
// version, its copyright and what it is for.

#include <QDialog>

namespace quendrel::gui {

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);
    // "Quendrel Version 2.20".
    static QString VersionLine();
    static QString CopyrightLine();
};

} // namespace quendrel::gui
