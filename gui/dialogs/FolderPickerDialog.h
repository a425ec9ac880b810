#pragma once
// CFolderDialog: the folder picker of the Data Receive and Daemon Setup
// dialogs. It looks and moves like a file-open dialog that lists folders only:
// a "Look in" row with the current folder, the places of this computer, the
// folders of the current one, and the strip "Path:", a path field and OK in
// place of the file-name row. The path field follows the selection; OK takes
// the path only when a file or folder of that name exists.

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QToolButton;

namespace quendrel {
class UserPrompts;
}

namespace quendrel::gui {

class FolderPickerDialog : public QDialog {
    Q_OBJECT
public:
    // prompts: where "The folder '%s' isn't accessible." is shown. An empty
    // title gives the file dialog's own ("Open").
    FolderPickerDialog(const QString& initialFolder, UserPrompts& prompts, QWidget* parent = nullptr,
                       const QString& title = QString());

    // The confirmed path; the initial folder until the user confirms one.
    QString GetSelectedFolder() const { return selectedFolder_; }
    // The folder whose entries the list shows.
    QString CurrentFolder() const { return currentFolder_; }
    void SetCurrentFolder(const QString& folder);

    QLineEdit* PathField() const { return pathField_; }
    QListWidget* FolderList() const { return folders_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }

    // The current folder joined with an entry: one separator between them,
    // none added when the folder already ends with one ("/" gives "/data").
    static QString JoinedPath(const QString& folder, const QString& entry);
    // The message of a path that does not exist.
    static QString NotAccessibleText(const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildPlaces();
    void FillFolders();
    void FillLookIn();
    void OnSelectionChanged();
    void OnEntryActivated(QListWidgetItem* item);
    void OnOk();

    UserPrompts& prompts_;
    QString initialFolder_;
    QString selectedFolder_;
    QString currentFolder_;
    QComboBox* lookIn_;
    QToolButton* up_;
    QListWidget* places_;
    QListWidget* folders_;
    QLabel* pathLabel_;
    QLineEdit* pathField_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

} // namespace quendrel::gui
