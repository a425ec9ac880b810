#pragma once
// CProjectView: the window of project mode. A form with the list of loaded
// projects as a tree (each project with its groups "Program:", "Font:",
// "Lookup File:" and "Data File:"), the buttons Add, Remove and About at its
// right, and the bitmap buttons Status, Send, Receive and Setup with their
// captions below it. It holds up to ten projects in slots, in the order they
// were added, and starts the terminal work of project mode through the
// window's session runner.

#include "ops/project/ProjectFile.h"

#include <QWidget>

#include <array>
#include <map>

class QAbstractButton;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace quendrel::gui {

class MainFrame;

class ProjectView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxProjects = 10;

    // Control ids of the form.
    enum Control : int {
        kProjectLabel = 1000,
        kStatusCaption = 1001,
        kSendCaption = 1002,
        kReceiveCaption = 1003,
        kSetupCaption = 1004,
        kSendButton = 1008,
        kStatusButton = 1015,
        kTree = 1019,
        kAddButton = 1022,
        kRemoveButton = 1024,
        kReceiveButton = 1038,
        kSetupButton = 1042,
        kAboutButton = 57664,
    };

    explicit ProjectView(MainFrame& frame, QWidget* parent = nullptr);

    // The first display: the button pictures, the frame's size fitted to the
    // form, the empty list, the title "Project" and the companion's current
    // project.
    void OnInitialUpdate();

    // The empty list: one "Project:" item with its four empty groups; then the
    // interface language of project mode and, when applied, the captions.
    void ResetProjectList();
    // Reads a project file and adds it to the slots and the tree. False, and
    // nothing changed, when it cannot be read or names a program already loaded.
    bool LoadProject(const QString& path);

    // The project files of the list, in its order, and the ones added most
    // recently, newest first (File > Recent Projects).
    QStringList OpenProjectFiles() const;
    const QStringList& RecentProjects() const { return recent_; }
    // At start: the list the last run closed with, after the companion's
    // project; files that are gone or already listed are passed over quietly.
    void ReopenProjects(const QStringList& files, const QStringList& recent);

    void OnAddProject();
    // Add with the file already chosen (File > Recent Projects): the same rules.
    void AddProjectFile(const QString& path);
    void OnRemoveProject();
    void OnSendProjects();
    void OnTerminalStatus();

    // The captions of the buttons and labels from the string table.
    void ApplyCaptions();

    const std::array<ProjectRecord, kMaxProjects>& Projects() const { return projects_; }
    int ProjectCount() const { return projectCount_; }
    QTreeWidget* Tree() const { return tree_; }
    QAbstractButton* Button(int controlId) const;
    QLabel* Caption(int controlId) const;

    // The frame rectangle that shows the whole form: its right edge 25 pixels
    // right of the Add button, its bottom below the Setup caption and the
    // frame's bars beneath the form.
    QRect FittedFrameRect(const QRect& frameRect);

    // Project files dropped from a file manager (ProjectDrop.cpp): local
    // .ini files only, each added as Add adds it.
    void AddDroppedProjects(const QStringList& files);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void BuildForm();
    // Accessible names, texts and tips from the captions as they stand.
    void NameControls();
    QAbstractButton* AddBitmapButton(int controlId, int bitmapId);
    // A new top-level item with its four groups; the handle fields point at them.
    void AppendProjectItem(const QString& caption);
    static void AddLeaf(QTreeWidgetItem* group, const QString& path);
    void ForgetDeletedHandles(QTreeWidgetItem* deleted);
    // The group captions and the empty list's caption in the interface language.
    void RetranslateList();
    void OnTerminalCommandsChanged(bool enabled);

    MainFrame& frame_;
    std::array<ProjectRecord, kMaxProjects> projects_;
    // The file each slot was read from.
    std::array<QString, kMaxProjects> files_;
    QStringList recent_;
    int projectCount_ = 0;
    // The most recently added project's item and groups (or the empty list's).
    QTreeWidgetItem* rootItem_ = nullptr;
    QTreeWidgetItem* programGroup_ = nullptr;
    QTreeWidgetItem* fontGroup_ = nullptr;
    QTreeWidgetItem* lookupGroup_ = nullptr;
    QTreeWidgetItem* dataGroup_ = nullptr;

    QTreeWidget* tree_ = nullptr;
    std::map<int, QAbstractButton*> buttons_;
    std::map<int, QLabel*> captions_;
};

} // namespace quendrel::gui
