/*
 * Builds the context menu from its layout table and routes each command, from a menu item or a
 * shortcut, to the active tree. Both routes meet in Execute, which asks the tree again whether the
 * command may run. SetActiveTree must have named a tree first; until then every command is
 * disabled.
 */
#include "gui/remote/TreeCommands.h"
#include "gui/CommandIds.h"

#include "res/ResourceTexts.h"
#include "res/Strings.h"

#include <QAction>
#include <QMenu>
#include <QShortcut>
#include <QWidget>

namespace quendrel::gui {

TreeCommands::TreeCommands(QWidget* keysOwner) : QObject(keysOwner), menu_(new QMenu(keysOwner))
{
    menu_->setObjectName(QStringLiteral("TreeContextMenu"));
    for (const MenuEntry& e : MenuLayout(kTreeContextMenu)) {
        if (e.kind == MenuEntry::Kind::Separator) {
            menu_->addSeparator();
            continue;
        }
        if (e.kind != MenuEntry::Kind::Item)
            continue;
        auto* action = new QAction(menu_);
        const int id = e.commandId;
        action->setData(id);
        connect(action, &QAction::triggered, this, [this, id] { Execute(id); });
        menu_->addAction(action);
        actions_[id] = action;
    }
    // Enabled states are computed only when the menu opens, so between openings the actions may be
    // out of date.
    connect(menu_, &QMenu::aboutToShow, this, &TreeCommands::UpdateEnabled);
    const std::pair<QKeySequence::StandardKey, int> keys[] = {
        {QKeySequence::Cut, kCmdCut}, {QKeySequence::Copy, kCmdCopy}, {QKeySequence::Paste, kCmdPaste}};
    for (const auto& [key, id] : keys) {
        auto* shortcut = new QShortcut(QKeySequence(key), keysOwner);
        // The keys work while the focus is in keysOwner or one of its child widgets.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, id = id] { Execute(id); });
    }
    // Must follow the loop above, as it sets texts only on actions already in actions_.
    RetranslateTexts();
}

TreeCommands::~TreeCommands() = default;

void TreeCommands::SetActiveTree(QWidget* tree)
{
    active_ = tree;
}

TreeCommandTarget* TreeCommands::Target() const
{
    // Null when no tree is set, when the tree has been destroyed, or when the widget does not
    // implement TreeCommandTarget.
    return dynamic_cast<TreeCommandTarget*>(active_.data());
}

void TreeCommands::ShowContextMenu(QWidget* tree, const QPoint& globalPos)
{
    SetActiveTree(tree);
    UpdateEnabled();
    menu_->popup(globalPos);
}

bool TreeCommands::Enabled(int commandId) const
{
    const TreeCommandTarget* target = Target();
    return target && actions_.count(commandId) != 0 && target->TreeCommandEnabled(commandId);
}

void TreeCommands::Execute(int commandId)
{
    // Shortcuts bypass the actions' enabled state, so the check is made here; it also guarantees
    // that Target() is not null below.
    if (!Enabled(commandId))
        return;
    Target()->RunTreeCommand(commandId);
}

QAction* TreeCommands::Action(int commandId) const
{
    const auto it = actions_.find(commandId);
    return it == actions_.end() ? nullptr : it->second;
}

void TreeCommands::UpdateEnabled()
{
    for (const auto& [id, action] : actions_)
        action->setEnabled(Enabled(id));
}

void TreeCommands::RetranslateTexts()
{
    for (const auto& [id, action] : actions_) {
        action->setText(MenuText(kTreeContextMenu, id));
        action->setStatusTip(CommandPrompt(id));
    }
}

} // namespace quendrel::gui
