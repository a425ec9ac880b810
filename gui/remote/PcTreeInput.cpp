// The PC tree's mouse, keys and commands: what a click, a Ctrl+click, a right
// click and a key do, the enabling of the context menu, and Delete.

#include "base/Platform.h"
#include "gui/CommandIds.h"
#include "gui/remote/DragState.h"
#include "gui/remote/NodePictures.h"
#include "gui/remote/PcTreeView.h"
#include "gui/remote/TransferList.h"
#include "ops/remote/PcFileOps.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace quendrel::gui {

namespace {

// Exactly the left button with Ctrl, no other key or button.
bool IsCtrlClick(const QMouseEvent* event)
{
    return event->button() == Qt::LeftButton && event->buttons() == Qt::LeftButton &&
           event->modifiers() == Qt::ControlModifier;
}

// The tree builds its paths with the platform's separator alone: a file name
// here may hold a backslash.
QString FolderOf(const QString& path)
{
    return path.left(path.lastIndexOf(platform::PathSeparator()) + 1);
}

bool IsListable(int image)
{
    return image == kImageRemovable || image == kImageHardDisk || image == kImageCdDrive || image == kImageFolder;
}

} // namespace

void PcTreeView::mousePressEvent(QMouseEvent* event)
{
    commands_.SetActiveTree(this);
    if (event->button() == Qt::LeftButton)
        OnLeftButtonDown(event);
    else if (event->button() == Qt::RightButton)
        OnRightButtonDown(itemAt(event->position().toPoint()), event->position().toPoint());
    else
        QTreeWidget::mousePressEvent(event);
}

void PcTreeView::OnLeftButtonDown(QMouseEvent* event)
{
    const bool ctrlClick = IsCtrlClick(event);
    if (!ctrlClick)
        transfers_.ClearTransferList();
    const QPoint point = event->position().toPoint();
    QTreeWidgetItem* node = itemAt(point);
    SelectAndHighlight(node);
    // The view does its own part of the click (focus, expanding at the
    // button) as for a plain click: the marks are this tree's business.
    QMouseEvent plain(event->type(), event->position(), event->scenePosition(), event->globalPosition(),
                      event->button(), event->buttons(), Qt::NoModifier, event->pointingDevice());
    QTreeWidget::mousePressEvent(&plain);
    setCurrentItem(node);
    if (!node)
        return;
    drag_.End();
    const int image = NodeImageOf(node);
    // A Ctrl+click on a drive or folder leaves only the marked files highlighted.
    if (image != kImageFile && ctrlClick) {
        highlight_.ForgetClicked();
        viewport()->update();
    }
    if (image == kImageFile) {
        // Dragged within the PC, a file is moved.
        drag_.dragging = 1;
        MarkFile(node, kMoveMode);
    }
    // A drive of a kind that could not be told is never read by a click.
    if (IsListable(image))
        Relist(node);
    if (drag_.dragging == 1 && beginFileDrag)
        beginFileDrag(node, point);
}

void PcTreeView::MarkFile(QTreeWidgetItem* node, int mode)
{
    const QString path = PcPathOf(node);
    transfers_.AddToTransferList(node, mode, FolderOf(path), path, kPcSide);
}

void PcTreeView::OnRightButtonDown(QTreeWidgetItem* node, const QPoint& point)
{
    const int image = NodeImageOf(node);
    // With several files of this tree marked the menu acts on all of them and
    // the selection stays; otherwise a right-clicked file becomes the only
    // mark (terminal files marked never stay for a PC file's menu).
    if (transfers_.Count() <= 1 || transfers_.ListSide() != kPcSide) {
        if (image == kImageFile) {
            transfers_.ClearTransferList();
            MarkFile(node, kCopyMode);
        }
        SelectAndHighlight(node);
    }
    setFocus(Qt::MouseFocusReason);
    drag_.dragging = 0;

    flags_ = MenuFlags();
    if (image == kImageFile)
        flags_.canFileOps = 1;
    else if (image >= kImageTerminal && image <= kImageFolder)
        flags_.pasteTarget = 1; // a drive of any kind, or a folder
    flags_.canPaste = flags_.pasteTarget && transfers_.PasteReady() != 0 ? 1 : 0;
    contextNode_ = IndexOf(node);
    commands_.ShowContextMenu(this, viewport()->mapToGlobal(point));
}

void PcTreeView::mouseMoveEvent(QMouseEvent* event)
{
    // Moving with a button held must not move the selection, as the view's
    // own handling would: what was clicked is what is marked.
    if (event->buttons() != Qt::NoButton) {
        event->accept();
        return;
    }
    QTreeWidget::mouseMoveEvent(event);
}

void PcTreeView::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
    // The mouse's right click has been handled on its press; the menu key
    // opens the menu for the selected node.
    if (event->reason() != QContextMenuEvent::Keyboard)
        return;
    QTreeWidgetItem* node = currentItem();
    OnRightButtonDown(node, node ? visualItemRect(node).center() : QPoint(0, 0));
}

void PcTreeView::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
        // Moving the selection by keyboard would pass by the listing and the
        // marking that clicks do.
        event->accept();
        return;
    case Qt::Key_Delete:
        OnDelete();
        setCurrentItem(nullptr);
        highlight_.ForgetClicked();
        viewport()->update();
        break;
    default:
        break;
    }
    QTreeWidget::keyPressEvent(event);
}

void PcTreeView::focusInEvent(QFocusEvent* event)
{
    commands_.SetActiveTree(this);
    QTreeWidget::focusInEvent(event);
}

bool PcTreeView::TreeCommandEnabled(int commandId) const
{
    switch (commandId) {
    case kCmdCut:
    case kCmdCopy:
    case kCmdDelete:
        return flags_.canFileOps != 0;
    case kCmdPaste:
        // Terminal files come over the link: not while the session works.
        return flags_.canPaste != 0 && !(transfers_.ListSide() == kTerminalSide && terminalBusy && terminalBusy());
    default:
        return false; // Format and Properties belong to the terminal tree
    }
}

void PcTreeView::RunTreeCommand(int commandId)
{
    switch (commandId) {
    case kCmdCut:
        transfers_.MarkTransferMode(kMoveMode);
        break;
    case kCmdCopy:
        transfers_.MarkTransferMode(kCopyMode);
        break;
    case kCmdDelete:
        OnDelete();
        break;
    case kCmdPaste:
        if (paste)
            paste(ContextNode());
        else
            FinishPaste(ContextNode());
        break;
    default:
        break;
    }
}

void PcTreeView::OnDelete()
{
    if (transfers_.ListSide() != kPcSide)
        return;
    const std::vector<TransferEntry> entries = transfers_.Entries();
    const std::vector<bool> deleted = PcFileOps(prompts_).DeletePcFiles(transfers_.FullPaths());
    std::vector<QPersistentModelIndex> gone;
    for (std::size_t i = 0; i < entries.size() && i < deleted.size(); ++i) {
        if (deleted[i])
            gone.push_back(entries[i].node);
    }
    RemoveNodes(gone);
    transfers_.ClearTransferList();
}

} // namespace quendrel::gui
