#pragma once
// Real mouse and key events on the remote-mode trees, as a user gives them:
// a click on a node's name or on its expand button, a right click, a press,
// a move and a release for a drag, a choice in the context menu.

#include "gui/remote/FileDrag.h"
#include "gui/remote/PcTreeView.h"

#include <QAccessible>
#include <QDir>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace quendrel::test {

// The middle of a node's name, after scrolling it into view.
inline QPoint LabelPoint(QTreeWidget& tree, QTreeWidgetItem* node)
{
    tree.scrollToItem(node);
    return gui::NodeLabelRect(&tree, node).center();
}

inline void ClickNode(QTreeWidget& tree, QTreeWidgetItem* node, Qt::KeyboardModifiers keys = {})
{
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, keys, LabelPoint(tree, node));
}

inline void RightClickNode(QTreeWidget& tree, QTreeWidgetItem* node)
{
    QTest::mouseClick(tree.viewport(), Qt::RightButton, {}, LabelPoint(tree, node));
}

// A click on the node's expand button, which lists it too.
inline void ExpandNode(QTreeWidget& tree, QTreeWidgetItem* node)
{
    tree.scrollToItem(node);
    const QRect cell = tree.visualItemRect(node);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {},
                      QPoint(cell.left() - tree.indentation() / 2, cell.center().y()));
}

// A point below the last row, where a click meets no node. The tree is made
// taller first when its rows fill it (a machine with many mounted volumes).
inline QPoint PointBelowTheRows(QTreeWidget& tree)
{
    QTreeWidgetItem* last = tree.topLevelItem(tree.topLevelItemCount() - 1);
    while (last && last->isExpanded() && last->childCount() > 0)
        last = last->child(last->childCount() - 1);
    if (!last)
        return {5, tree.viewport()->height() - 5};
    const int rowHeight = tree.visualItemRect(last).height();
    int rows = 0;
    for (QTreeWidgetItem* row = tree.topLevelItem(0); row; row = tree.itemBelow(row))
        ++rows;
    const int needed = (rows + 2) * rowHeight;
    if (tree.viewport()->height() < needed)
        tree.resize(tree.width(), tree.height() + needed - tree.viewport()->height());
    tree.scrollToTop();
    return {5, tree.visualItemRect(last).bottom() + rowHeight};
}

inline QTreeWidgetItem* ChildNamed(QTreeWidgetItem* node, const QString& text)
{
    for (int i = 0; node && i < node->childCount(); ++i) {
        if (node->child(i)->text(0) == text)
            return node->child(i);
    }
    return nullptr;
}

inline QStringList ChildTexts(const QTreeWidgetItem* node)
{
    QStringList texts;
    for (int i = 0; node && i < node->childCount(); ++i)
        texts << node->child(i)->text(0);
    return texts;
}

// Presses on from's node (with keys held: Ctrl adds it to the marks) and
// moves over to's node in steps, the button still down; the point reached.
inline QPoint PressAndMoveOnto(QTreeWidget& from, QTreeWidgetItem* node, QTreeWidget& to, QTreeWidgetItem* target,
                               Qt::KeyboardModifiers keys = {})
{
    const QPoint start = LabelPoint(from, node);
    QTest::mousePress(from.viewport(), Qt::LeftButton, keys, start);
    const QPoint end = LabelPoint(to, target);
    const QPoint globalStart = from.viewport()->mapToGlobal(start);
    const QPoint globalEnd = to.viewport()->mapToGlobal(end);
    for (int step = 1; step <= 4; ++step) {
        const QPoint global = globalStart + (globalEnd - globalStart) * step / 4;
        QWidget* under =
            to.viewport()->rect().contains(to.viewport()->mapFromGlobal(global)) ? to.viewport() : from.viewport();
        QTest::mouseMove(under, under->mapFromGlobal(global));
    }
    return end;
}

// Presses on from's node, moves over to's node in steps and releases there.
inline void DragNode(QTreeWidget& from, QTreeWidgetItem* node, QTreeWidget& to, QTreeWidgetItem* target,
                     Qt::KeyboardModifiers keys = {})
{
    const QPoint end = PressAndMoveOnto(from, node, to, target, keys);
    QTest::mouseRelease(to.viewport(), Qt::LeftButton, keys, end);
}

// Until every listing the PC tree has under way has put its rows in.
inline void WaitForListings(gui::PcTreeView& tree)
{
    while (tree.Listing()) {
        QSignalSpy listed(&tree, &gui::PcTreeView::listed);
        if (!listed.wait(20000)) {
            ADD_FAILURE() << "a PC folder's listing did not end";
            return;
        }
    }
}

// Lists every folder from the drive down to folder (the drive whose mount
// folder holds it, the longest such) with clicks on the expand buttons of a
// PC tree whose root is root, each once the one above it is listed; the
// folder's node.
inline QTreeWidgetItem* OpenPcFolder(gui::PcTreeView& tree, QTreeWidgetItem* root, const QString& folder)
{
    const QString path = QDir(folder).canonicalPath();
    QTreeWidgetItem* drive = nullptr;
    for (int i = 0; root && i < root->childCount(); ++i) {
        const QString text = root->child(i)->text(0);
        const QString prefix = text.endsWith(QLatin1Char('/')) ? text : text + QLatin1Char('/');
        if ((path == text || path.startsWith(prefix)) && (!drive || text.size() > drive->text(0).size()))
            drive = root->child(i);
    }
    EXPECT_TRUE(drive) << path.toStdString();
    if (!drive)
        return nullptr;
    ExpandNode(tree, drive);
    WaitForListings(tree);
    QTreeWidgetItem* node = drive;
    const QString rest = path.mid(drive->text(0).size());
    for (const QString& part : rest.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        node = ChildNamed(node, part);
        EXPECT_TRUE(node) << part.toStdString();
        if (!node)
            return nullptr;
        ExpandNode(tree, node);
        WaitForListings(tree);
    }
    return node;
}

// Chooses an item of the context menu that is open with a click on it.
inline void ChooseMenuItem(QMenu& menu, int commandId)
{
    for (QAction* action : menu.actions()) {
        if (action->data().toInt() != commandId)
            continue;
        ASSERT_TRUE(menu.isVisible());
        ASSERT_TRUE(action->isEnabled()) << commandId;
        QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(action).center());
        return;
    }
    FAIL() << "no menu item " << commandId;
}

// Whether the accessibility interface offers a node of the tree with this text.
inline bool AccessibleNodeNamed(QWidget& tree, const QString& text)
{
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(&tree);
    if (!view)
        return false;
    for (int i = 0; i < view->childCount(); ++i) {
        QAccessibleInterface* child = view->child(i);
        if (child && child->text(QAccessible::Name) == text)
            return true;
    }
    return false;
}

} // namespace quendrel::test
