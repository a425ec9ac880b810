#pragma once
// The terminal tree as a user drives it: the main frame in remote mode on the
// offscreen platform, the simulated terminal on a pseudo-terminal, and real
// mouse and key events on the tree's viewport. The frame runs on a test clock,
// so the terminal's mandated waits (the format wait) pass at once.

#include "GuiFixture.h"
#include "TreeDriver.h"

#include "base/Clock.h"
#include "gui/remote/TerminalTreeView.h"
#include "gui/remote/TreeCommands.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>

namespace quendrel::test {

class TerminalTreeFixture : public GuiFixture {
protected:
    // The terminal with config, then the frame shown in remote mode.
    gui::TerminalTreeView& Open(sim::TerminalConfig config = {})
    {
        clock_ = &clock;
        // The frame reads the profile first; the port then names the terminal.
        MakeFrame();
        StartTerminal(std::move(config));
        frame_->SwitchToRemoteMode();
        frame_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(frame_.get()));
        return Tree();
    }
    gui::TerminalTreeView& Tree() const { return *frame_->TerminalTree(); }

    // Until the session is idle, the tree has taken what the job handed it
    // and the PC folders the job's end listed again are in.
    void Settle() const
    {
        EXPECT_TRUE(frame_->Runner().WaitUntilIdle(20000));
        // What a job posted to the tree from the session (a disk listed again).
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        if (frame_->PcTree())
            WaitForListings(*frame_->PcTree());
    }

    // A press and release on the node's text, as the mouse makes them.
    void Click(QTreeWidgetItem* node, Qt::KeyboardModifiers keys = Qt::NoModifier,
               Qt::MouseButton button = Qt::LeftButton)
    {
        ASSERT_NE(node, nullptr);
        gui::TerminalTreeView& tree = Tree();
        tree.scrollToItem(node);
        QTest::mouseClick(tree.viewport(), button, keys, tree.visualItemRect(node).center());
        Settle();
    }
    void Press(int key)
    {
        QTest::keyClick(&Tree(), static_cast<Qt::Key>(key));
        Settle();
    }

    // The context menu a right click on node opens, or null.
    QMenu* RightClick(QTreeWidgetItem* node)
    {
        Click(node, Qt::NoModifier, Qt::RightButton);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(menu));
        }
        return menu;
    }
    static QAction* Item(QMenu* menu, const QString& text)
    {
        for (QAction* a : menu->actions()) {
            if (a->text() == text)
                return a;
        }
        return nullptr;
    }
    // Clicks the menu item with this text.
    void Choose(QMenu* menu, const QString& text)
    {
        ASSERT_NE(menu, nullptr);
        QAction* action = Item(menu, text);
        ASSERT_NE(action, nullptr) << text.toStdString();
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
        Settle();
    }

    // The child of parent (the root when none) with this text, or null.
    QTreeWidgetItem* Child(QTreeWidgetItem* parent, const QString& text) const
    {
        if (!parent)
            return nullptr;
        for (int i = 0; i < parent->childCount(); ++i) {
            if (parent->child(i)->text(0) == text)
                return parent->child(i);
        }
        return nullptr;
    }
    static QStringList Texts(const QTreeWidgetItem* parent)
    {
        QStringList texts;
        for (int i = 0; parent && i < parent->childCount(); ++i)
            texts << parent->child(i)->text(0);
        return texts;
    }
    // Lists C:\ and then its folder (by clicks) and returns the folder's node.
    QTreeWidgetItem* OpenFolderOfC(const QString& folder)
    {
        Click(Tree().DiskCNode());
        QTreeWidgetItem* node = Child(Tree().DiskCNode(), folder);
        EXPECT_NE(node, nullptr) << folder.toStdString();
        if (node)
            Click(node);
        return node;
    }

    ManualClock clock;
};

} // namespace quendrel::test
