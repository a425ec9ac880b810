// The main frame's menus and toolbar: built from the menu templates in the
// interface language, and the enable state, check marks and texts of their
// commands.

#include "base/AppSettings.h"
#include "gui/AccessKeys.h"
#include "gui/CommandIds.h"
#include "gui/GuiIcons.h"
#include "gui/frame/MainFrame.h"
#include "gui/project/ProjectView.h"
#include "gui/remote/RemoteFrame.h"
#include "gui/remote/TreeCommands.h"
#include "ops/daemon/CollectionDaemon.h"
#include "res/ResourceTexts.h"
#include "res/Strings.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <map>
#include <stack>
#include <utility>

namespace quendrel::gui {

namespace {

// The commands that show a check mark.
bool Checkable(int id)
{
    return id == kCmdPortUsb || id == kCmdPortSerial || id == kCmdAddCarriageReturn || id == kCmdAddLineFeed ||
           id == kCmdDeleteAfterReceive;
}

// The English title of a popup, whose letters give a Chinese title its key.
QString EnglishTitle(int menuId, int titleIndex)
{
    const QByteArray key = "menu." + QByteArray::number(menuId) + ".popup." + QByteArray::number(titleIndex);
    for (const ResourceText& t : ResourceTexts()) {
        if (key == t.key)
            return QString::fromUtf8(t.english);
    }
    return {};
}

// Every level of the menu bar gets access keys for its popup titles; the
// items keep their texts as the templates give them.
void MarkTitles(const std::vector<std::pair<QMenu*, int>>& popups, int menuId)
{
    QStringList texts;
    QStringList english;
    for (const auto& [menu, index] : popups) {
        texts << menu->title();
        english << EnglishTitle(menuId, index);
    }
    const QStringList marked = WithAccessKeys(texts, english);
    for (size_t i = 0; i < popups.size(); ++i)
        popups[i].first->setTitle(marked[static_cast<qsizetype>(i)]);
}

} // namespace

void MainFrame::CreateActions()
{
    std::vector<int> ids;
    for (const MenuEntry& e : MenuLayout(kProjectMenu)) {
        if (e.kind == MenuEntry::Kind::Item)
            ids.push_back(e.commandId);
    }
    ids.insert(ids.end(), {kCmdAddProjectToolbar, kCmdFirmwareToolbar, kCmdAppAbout, kCmdTrayShow, kCmdTrayExit});
    for (int id : ids) {
        auto* action = new QAction(this);
        action->setData(id);
        action->setCheckable(Checkable(id));
        action->setStatusTip(CommandPrompt(id));
        connect(action, &QAction::triggered, this, [this, id] { Execute(id); });
        actions_[id] = action;
    }
    actions_.at(kCmdAddProjectToolbar)->setIcon(ToolbarIcon(kCmdAddProjectToolbar));
    actions_.at(kCmdReceive)->setIcon(ToolbarIcon(kCmdReceive));
    actions_.at(kCmdFirmwareToolbar)->setIcon(ToolbarIcon(kCmdFirmwareToolbar));
}

void MainFrame::BuildMenu(int menuId)
{
    menuBar()->clear();
    std::stack<QMenu*> open;
    // The popups of each level (the bar's own under nullptr) with their title index.
    std::map<QMenu*, std::vector<std::pair<QMenu*, int>>> levels;
    for (const MenuEntry& e : MenuLayout(menuId)) {
        switch (e.kind) {
        case MenuEntry::Kind::Popup: {
            const QString title = MenuTitle(menuId, e.titleIndex);
            QMenu* menu = open.empty() ? menuBar()->addMenu(title) : open.top()->addMenu(title);
            levels[open.empty() ? nullptr : open.top()].emplace_back(menu, e.titleIndex);
            connect(menu, &QMenu::aboutToShow, this, &MainFrame::UpdateCommandStates);
            open.push(menu);
            break;
        }
        case MenuEntry::Kind::EndPopup:
            if (!open.empty())
                open.pop();
            break;
        case MenuEntry::Kind::Separator:
            if (!open.empty())
                open.top()->addSeparator();
            break;
        case MenuEntry::Kind::Item: {
            QAction* action = Action(e.commandId);
            if (!action || open.empty())
                break;
            action->setText(MenuText(menuId, e.commandId));
            action->setShortcut(QKeySequence(QString::fromLatin1(e.shortcut)));
            open.top()->addAction(action);
            break;
        }
        }
    }
    for (const auto& [parent, popups] : levels)
        MarkTitles(popups, menuId);
    // The start/stop item names what choosing it will do.
    actions_.at(kCmdDaemonToggle)->setText(CollectionDaemon::MenuTextFor(daemonOn_));
    if (menuId == kProjectMenu)
        AddRecentProjectsMenu();
}

void MainFrame::AddRecentProjectsMenu()
{
    // File > Recent Projects, after Add: filled as it opens, from the list
    // the project view keeps.
    const QList<QAction*> bar = menuBar()->actions();
    QMenu* file = bar.isEmpty() ? nullptr : bar.front()->menu();
    QAction* add = Action(kCmdAddProject);
    if (!file || !add)
        return;
    const QList<QAction*> items = file->actions();
    const qsizetype at = items.indexOf(add);
    QAction* before = at >= 0 && at + 1 < items.size() ? items[at + 1] : nullptr;
    auto* recent = new QMenu(ProgramText("text.menu.recent"), file);
    recent->setObjectName(QStringLiteral("RecentProjects"));
    file->insertMenu(before, recent);
    const auto fill = [this, recent] {
        recent->clear();
        const QStringList files = projectView_ ? projectView_->RecentProjects() : QStringList();
        for (qsizetype i = 0; i < files.size(); ++i) {
            // Numbered with their access keys, as file menus list them.
            const QString text = QStringLiteral("&%1 %2").arg(i + 1).arg(files[i]);
            QAction* item = recent->addAction(text);
            connect(item, &QAction::triggered, this, [this, path = files[i]] { projectView_->AddProjectFile(path); });
        }
        recent->menuAction()->setEnabled(!files.isEmpty());
    };
    connect(recent, &QMenu::aboutToShow, this, fill);
    recent->menuAction()->setEnabled(projectView_ && !projectView_->RecentProjects().isEmpty());
}

void MainFrame::BuildToolbar(int menuId)
{
    toolbar_->clear();
    std::vector<int> buttons;
    if (menuId == kProjectMenu)
        buttons = {kCmdAddProjectToolbar, 0, kCmdReceive, 0, kCmdFirmwareToolbar};
    else
        buttons = {kCmdReceive, 0, kCmdFirmwareToolbar};
    for (int id : buttons) {
        if (id == 0) {
            toolbar_->addSeparator();
            continue;
        }
        QAction* action = actions_.at(id);
        // A button shows the tooltip of its command; the menu item of the same
        // action keeps its menu text.
        action->setToolTip(CommandTooltip(id));
        if (id != kCmdReceive)
            action->setText(CommandTooltip(id));
        toolbar_->addAction(action);
    }
}

QAction* MainFrame::Action(int commandId) const
{
    const auto it = actions_.find(commandId);
    return it == actions_.end() ? nullptr : it->second;
}

void MainFrame::Execute(int commandId)
{
    if (remote_->Commands().Action(commandId)) {
        remote_->Commands().Execute(commandId);
        return;
    }
    QAction* action = Action(commandId);
    const auto handler = handlers_.find(commandId);
    if (!action || !action->isEnabled() || handler == handlers_.end())
        return;
    // A copy: the command may rebuild the menus that own the connection.
    const std::function<void()> run = handler->second;
    run();
    UpdateCommandStates();
}

void MainFrame::UpdateCommandStates()
{
    // While the session works only what does not reach the terminal stays live.
    const bool busy = runner_.Busy();
    for (const auto& [id, action] : actions_)
        action->setEnabled(CommandBuilt(id) && (!busy || EnabledWhileBusy(id)));
    actions_.at(kCmdPortUsb)->setChecked(settings_.portChoice == 0);
    actions_.at(kCmdPortSerial)->setChecked(settings_.portChoice == 1);
    actions_.at(kCmdAddCarriageReturn)->setChecked(settings_.addCarriageReturn == 1);
    actions_.at(kCmdAddLineFeed)->setChecked(settings_.addLineFeed == 1);
    actions_.at(kCmdDeleteAfterReceive)->setChecked(settings_.deleteAfterReceive == 1);
    actions_.at(kCmdDaemonToggle)->setText(CollectionDaemon::MenuTextFor(daemonOn_));
}

} // namespace quendrel::gui
