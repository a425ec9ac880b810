#pragma once
// CDataReceiveDlg: "Data Recceive", where the user picks one of the terminal's
// data files, the PC folder it goes to, Append or New/Overwrite, the two
// line-end options and whether the terminal's file is deleted afterwards. The
// check boxes start from the settings' receive options.

#include "ops/project/DataReceiver.h"

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace quendrel {
struct AppSettings;
class UserPrompts;
} // namespace quendrel

namespace quendrel::gui {

class DataReceiveDialog : public QDialog {
    Q_OBJECT
public:
    // The folder starts as the default data folder, the daemon's too.
    DataReceiveDialog(const AppSettings& settings, const QString& dataFolder, UserPrompts& prompts,
                      QWidget* parent = nullptr);

    // The terminal's files in C:\Data, as listed; the list sorts them. 0 when
    // there is none: the dialog then tells the user and does not open.
    int FillDataFileList(const QStringList& names);
    // Shows 61275 "No Data File to Receive." and ends at once when the list is empty.
    int exec() override;

    // What OK handed over: the chosen file, the folder without trailing
    // separators, the mode, and the three receive options, which the command
    // makes the settings (the session reads them).
    DataReceiveChoice Choice() const { return choice_; }
    struct Options {
        int addCarriageReturn = 1;
        int addLineFeed = 1;
        int deleteAfterReceive = 0;
    };
    Options ChosenOptions() const { return options_; }
    // The options as the settings record holds them.
    static void ApplyOptions(const Options& options, AppSettings& settings);
    QString TargetFolder() const { return targetFolder_; }

    QComboBox* FileList() const { return files_; }
    QComboBox* FileMode() const { return mode_; }
    QLineEdit* FolderField() const { return folder_; }
    QPushButton* BrowseButton() const { return browse_; }
    QCheckBox* CarriageReturnBox() const { return carriageReturn_; }
    QCheckBox* LineFeedBox() const { return lineFeed_; }
    QCheckBox* DeleteBox() const { return deleteAfter_; }
    QPushButton* ReceiveButton() const { return receive_; }
    QPushButton* CancelButton() const { return cancel_; }

    // The folder with every separator at its end removed (a lone root stays).
    static QString WithoutTrailingSeparators(const QString& folder);

private:
    void OnBrowse();
    void OnReceive();

    UserPrompts& prompts_;
    QString targetFolder_;
    bool listed_ = false;
    DataReceiveChoice choice_;
    Options options_;
    QComboBox* files_;
    QComboBox* mode_;
    QLineEdit* folder_;
    QPushButton* browse_;
    QCheckBox* carriageReturn_;
    QCheckBox* lineFeed_;
    QCheckBox* deleteAfter_;
    QPushButton* receive_;
    QPushButton* cancel_;
};

} // namespace quendrel::gui
