// The project view's list: the slots and the tree kept in step, adding and
// removing projects.

#include "gui/frame/MainFrame.h"
#include "gui/project/ProjectHistory.h"
#include "gui/project/ProjectView.h"
#include "ops/project/ProjectFileCheck.h"
#include "res/MessageIds.h"
#include "res/ResourceTexts.h"
#include "res/Strings.h"

#include "base/Platform.h"
#include "base/UserPrompts.h"

#include <QFileInfo>
#include <QTreeWidget>

namespace quendrel::gui {

namespace {

// The four groups of a project's item, in their order, by their texts' keys.
constexpr const char* kGroupCaptions[] = {"text.project.program", "text.project.font", "text.project.lookup",
                                          "text.project.data"};

// The empty list's item; a project's item reads "Project:" and its program's name.
QString EmptyListCaption()
{
    return Str(msg::kProjectLabel);
}

} // namespace

void ProjectView::AppendProjectItem(const QString& caption)
{
    rootItem_ = new QTreeWidgetItem(tree_, QStringList{caption});
    QTreeWidgetItem** groups[] = {&programGroup_, &fontGroup_, &lookupGroup_, &dataGroup_};
    for (std::size_t i = 0; i < std::size(groups); ++i)
        *groups[i] = new QTreeWidgetItem(rootItem_, QStringList{ProgramText(kGroupCaptions[i])});
    rootItem_->setExpanded(true);
}

void ProjectView::RetranslateList()
{
    for (int i = 0; i < tree_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = tree_->topLevelItem(i);
        for (int g = 0; g < item->childCount() && g < static_cast<int>(std::size(kGroupCaptions)); ++g)
            item->child(g)->setText(0, ProgramText(kGroupCaptions[g]));
        // A project's caption follows the language too: its label and its program.
        if (projectCount_ == 0)
            item->setText(0, EmptyListCaption());
        else if (i < projectCount_ && projects_[static_cast<std::size_t>(i)].inUse == 1)
            item->setText(0, ProjectCaption(projects_[static_cast<std::size_t>(i)]));
    }
}

void ProjectView::AddLeaf(QTreeWidgetItem* group, const QString& path)
{
    const QString name = FileNamePart(path);
    if (!name.isEmpty())
        new QTreeWidgetItem(group, QStringList{name});
}

void ProjectView::ResetProjectList()
{
    for (ProjectRecord& slot : projects_)
        slot.inUse = 0;
    projectCount_ = 0;
    AppendProjectItem(EmptyListCaption());
    if (frame_.SetInterfaceLanguage(0) == 1)
        ApplyCaptions();
}

bool ProjectView::LoadProject(const QString& path)
{
    // Add refuses an eleventh project before it asks for a file; this keeps
    // the slots safe from any other caller.
    if (projectCount_ >= kMaxProjects)
        return false;
    // A file that is no project file never reaches the list; one that names
    // no program or missing files joins it after the user heard which.
    // A file that is not there at all changes nothing and says nothing.
    if (!QFileInfo::exists(path))
        return false;
    ProjectFileCheck check = CheckProjectFile(path);
    UserPrompts& prompts = frame_.Prompts();
    if (!check.record) {
        prompts.ShowMessage({0, check.refusal, MessageIcon::Exclamation});
        return false;
    }
    std::optional<ProjectRecord>& record = check.record;
    for (int i = 0; i < projectCount_; ++i) {
        if (IsSameProject(projects_[i], *record)) {
            frame_.Prompts().ShowMessage(Msg(msg::kProjectAlreadyAdded, MessageIcon::Exclamation));
            return false;
        }
    }
    if (!check.warning.isEmpty())
        prompts.ShowMessage({0, check.warning, MessageIcon::Exclamation});
    // The first project takes over the empty list's item and groups.
    if (projectCount_ == 0 && rootItem_)
        rootItem_->setText(0, ProjectCaption(*record));
    else
        AppendProjectItem(ProjectCaption(*record));

    record->inUse = 1;
    projects_[projectCount_] = *record;
    const QString file = QFileInfo(path).absoluteFilePath();
    files_[static_cast<std::size_t>(projectCount_)] = file;
    recent_ = WithRecent(recent_, file);
    AddLeaf(programGroup_, record->program);
    AddLeaf(fontGroup_, record->userFont);
    AddLeaf(fontGroup_, record->sysFont);
    for (int i = 0; i < ProjectRecord::kNumberedFiles; ++i) {
        AddLeaf(lookupGroup_, record->lookupFiles[i]);
        AddLeaf(dataGroup_, record->dataFiles[i]);
    }
    tree_->setCurrentItem(rootItem_);
    tree_->viewport()->update();
    ++projectCount_;
    return true;
}

QStringList ProjectView::OpenProjectFiles() const
{
    QStringList files;
    for (int i = 0; i < projectCount_; ++i)
        files << files_[static_cast<std::size_t>(i)];
    return files;
}

void ProjectView::ReopenProjects(const QStringList& files, const QStringList& recent)
{
    for (const QString& file : files) {
        if (projectCount_ >= kMaxProjects)
            break;
        const std::optional<ProjectRecord> record = ReadProjectFile(file);
        if (!record)
            continue;
        bool listed = false;
        for (int i = 0; i < projectCount_; ++i)
            listed = listed || IsSameProject(projects_[static_cast<std::size_t>(i)], *record);
        if (!listed)
            LoadProject(file);
    }
    // The order of the last run: what was added then, newest first.
    QStringList order = recent;
    for (const QString& file : recent_) {
        if (!order.contains(file))
            order << file;
    }
    recent_ = order.mid(0, ProjectHistory::kMaxRecent);
}

void ProjectView::OnAddProject()
{
    if (projectCount_ >= kMaxProjects) {
        frame_.Prompts().ShowMessage(Msg(msg::kTenProjectsAtOnce, MessageIcon::Exclamation));
        return;
    }
    OpenFileRequest request;
    request.filter = QStringLiteral("Program File (*.ini) | *.ini ||");
    request.initialName = QStringLiteral("*.ini");
    request.initialFolder =
        frame_.Context().companion.companionPath + QStringLiteral("Project") + platform::PathSeparator();
    request.mustExist = true;
    const std::optional<QString> chosen = frame_.Prompts().ChooseOpenFile(request);
    if (!chosen)
        return;
    LoadProject(*chosen);
    tree_->setFocus();
}

void ProjectView::AddProjectFile(const QString& path)
{
    if (projectCount_ >= kMaxProjects) {
        frame_.Prompts().ShowMessage(Msg(msg::kTenProjectsAtOnce, MessageIcon::Exclamation));
        return;
    }
    LoadProject(path);
    tree_->setFocus();
}

void ProjectView::ForgetDeletedHandles(QTreeWidgetItem* deleted)
{
    // The handles describe the project added last; once its item is gone they
    // must not point at freed items (the next Add sets them anew).
    for (QTreeWidgetItem** handle : {&rootItem_, &programGroup_, &fontGroup_, &lookupGroup_, &dataGroup_}) {
        for (QTreeWidgetItem* up = *handle; up; up = up->parent()) {
            if (up == deleted) {
                *handle = nullptr;
                break;
            }
        }
    }
}

void ProjectView::OnRemoveProject()
{
    if (projectCount_ == 0)
        return;
    const QList<QTreeWidgetItem*> selection = tree_->selectedItems();
    QTreeWidgetItem* selected = selection.isEmpty() ? nullptr : selection.front();
    // Only a project's own item is removed: a top-level item. Its place in the
    // tree tells it, not its text, so a translated caption or a file named
    // "Project:..." cannot mislead the test.
    if (!selected || selected->parent()) {
        frame_.Prompts().ShowMessage(Msg(msg::kSelectProjectToRemove, MessageIcon::Exclamation));
        tree_->setFocus();
        return;
    }
    // An expanded project whose "Program:" group is empty stays: the item shown
    // below it is that group, and the group has no first entry.
    if (QTreeWidgetItem* next = tree_->itemBelow(selected)) {
        QTreeWidgetItem* first = next->child(0);
        if (!first || first->text(0).isEmpty())
            return;
    }
    const int position = tree_->indexOfTopLevelItem(selected);
    if (position >= 0 && position < kMaxProjects) {
        for (int k = position; k < kMaxProjects; ++k) {
            if (k + 1 < kMaxProjects && projects_[k + 1].inUse == 1) {
                projects_[k] = projects_[k + 1];
                files_[static_cast<std::size_t>(k)] = files_[static_cast<std::size_t>(k) + 1];
            } else {
                projects_[k].inUse = 0;
                files_[static_cast<std::size_t>(k)].clear();
            }
        }
    }
    ForgetDeletedHandles(selected);
    delete selected;
    --projectCount_;
    tree_->setFocus();
    if (tree_->topLevelItemCount() == 0)
        ResetProjectList();
}

} // namespace quendrel::gui
