// The keys of both remote-mode trees, so that they serve without a mouse:
//   arrows, Home, End, Page Up/Down  move the current node; once the user
//                                    stops, it is listed or marked as a click
//                                    would (never a drag; a disk or folder
//                                    keeps the marks, to be pasted there)
//   Space                            marks or unmarks a file (as Ctrl+click)
//   Enter                            lists a disk or folder and opens it
//   F5                               lists the current disk or folder again
//                                    (a file's folder)
//   Menu, Shift+F10                  the context menu of the current node
//   Ctrl+X, Ctrl+C, Ctrl+V           Cut, Copy, Paste for the node reached
//   Delete                           deletes the marked files
// While the tree takes no input (the session works) these keys do nothing.

#include "gui/remote/DragState.h"
#include "gui/remote/NodePictures.h"
#include "gui/remote/RemoteTreeView.h"
#include "gui/remote/TransferList.h"

#include <QKeyEvent>
#include <QTimer>

namespace quendrel::gui {

namespace {

bool MovesCurrentNode(int key)
{
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

} // namespace

void RemoteTreeView::keyPressEvent(QKeyEvent* event)
{
    if (!HandleKey(event))
        QTreeWidget::keyPressEvent(event);
}

bool RemoteTreeView::HandleKey(QKeyEvent* event)
{
    const int key = event->key();
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const bool menuKey = key == Qt::Key_Menu || (key == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
    const bool ours = menuKey || key == Qt::Key_Delete ||
                      (plain && (MovesCurrentNode(key) || key == Qt::Key_Space || key == Qt::Key_Return ||
                                 key == Qt::Key_Enter || key == Qt::Key_F5));
    if (!ours)
        return false;
    event->accept();
    if (!TakesInput())
        return true;
    QTreeWidgetItem* node = currentItem();
    if (menuKey) {
        OpenContextMenu(node, node ? visualItemRect(node).center() : QPoint(0, 0));
    } else if (key == Qt::Key_Delete) {
        settle_->stop();
        OnDelete();
        setCurrentItem(nullptr);
        highlight_.ForgetClicked();
        viewport()->update();
    } else if (MovesCurrentNode(key)) {
        // The view moves the current node (and opens or closes a node for the
        // right and left arrows); what a click does follows when the user stops.
        QTreeWidget::keyPressEvent(event);
        if (currentItem() != node || key == Qt::Key_Left || key == Qt::Key_Right)
            settle_->start();
    } else if (key == Qt::Key_Space) {
        ToggleMark(node);
    } else if (key == Qt::Key_F5) {
        ListAgain(node);
    } else {
        OpenNode(node);
    }
    return true;
}

void RemoteTreeView::ActOnCurrentNode()
{
    QTreeWidgetItem* node = currentItem();
    if (!node || !TakesInput())
        return;
    drag_.End();
    SelectAndHighlight(node);
    // A file becomes the only mark, as after a click. A disk or folder keeps
    // the marks, unlike a click: with keys alone it is how the user reaches
    // the place to paste them.
    if (NodeImageOf(node) == kImageFile) {
        transfers_.ClearTransferList();
        MarkFile(node, ClickMarkMode());
    } else {
        ListClickedNode(node);
    }
    OfferCommandsFor(node);
}

void RemoteTreeView::ToggleMark(QTreeWidgetItem* node)
{
    if (NodeImageOf(node) != kImageFile)
        return;
    settle_->stop();
    drag_.End();
    if (transfers_.ListSide() == side_ && transfers_.Holds(node))
        transfers_.RemoveFromTransferList(node);
    else
        MarkFile(node, ClickMarkMode());
    // As after a Ctrl+click: the node is the selected one.
    setCurrentItem(node);
    OfferCommandsFor(node);
    viewport()->update();
}

void RemoteTreeView::OpenNode(QTreeWidgetItem* node)
{
    if (!node || NodeImageOf(node) == kImageFile)
        return;
    settle_->stop();
    SelectAndHighlight(node);
    ListClickedNode(node);
    node->setExpanded(true);
    OfferCommandsFor(node);
}

void RemoteTreeView::ListAgain(QTreeWidgetItem* node)
{
    if (NodeImageOf(node) == kImageFile)
        node = node->parent();
    if (!node)
        return;
    settle_->stop();
    SelectAndHighlight(node);
    ListClickedNode(node);
}

} // namespace quendrel::gui
