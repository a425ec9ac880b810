#pragma once
// The commands of the remote-mode trees and their shared context menu 159:
// "Cut", "Copy", "Delete", "Paste", a separator, "Format", a separator,
// "Properties". The commands go to the tree the user clicked in last (each
// tree tells the router so on every press), wherever they are chosen from:
// the context menu, or the keys Ctrl+X, Ctrl+C and Ctrl+V of the remote-mode
// window. Each tree decides which of its commands are enabled.
//
// A tree is a QWidget that also implements TreeCommandTarget; the router owns
// the menu and its actions and holds the trees by a guarded pointer.

#include <QObject>
#include <QPointer>

#include <map>

class QAction;
class QMenu;
class QWidget;

namespace quendrel::gui {

class TreeCommandTarget {
public:
    virtual ~TreeCommandTarget() = default;
    // Whether the command (one of menu 159's ids) may run now.
    virtual bool TreeCommandEnabled(int commandId) const = 0;
    // Runs it; called only while it is enabled.
    virtual void RunTreeCommand(int commandId) = 0;
};

class TreeCommands : public QObject {
    Q_OBJECT
public:
    // keysOwner: the window whose Ctrl+X, Ctrl+C and Ctrl+V reach the trees.
    explicit TreeCommands(QWidget* keysOwner);
    ~TreeCommands() override;

    // The tree clicked in last; tree must also be a TreeCommandTarget.
    void SetActiveTree(QWidget* tree);
    QWidget* ActiveTree() const { return active_; }

    // Opens menu 159 at the screen point for tree, which becomes the active
    // tree. The menu does not block: the choice runs when it is made.
    void ShowContextMenu(QWidget* tree, const QPoint& globalPos);
    // Runs a command on the active tree as its menu item would: nothing when
    // there is no tree or the tree has it disabled.
    void Execute(int commandId);
    bool Enabled(int commandId) const;

    QMenu* Menu() const { return menu_; }
    QAction* Action(int commandId) const;
    // The menu's texts and prompts in the interface language.
    void RetranslateTexts();

private:
    TreeCommandTarget* Target() const;
    void UpdateEnabled();

    QPointer<QWidget> active_;
    QMenu* menu_;
    std::map<int, QAction*> actions_;
};

} // namespace quendrel::gui
