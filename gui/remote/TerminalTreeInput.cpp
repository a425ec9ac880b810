// The terminal tree's mouse and keys: what a click, a Ctrl+click, a right
// click and a key do, and the enabling of the context menu.

#include "base/AppSettings.h"
#include "gui/frame/SessionRunner.h"
#include "gui/remote/DragState.h"
#include "gui/remote/NodePictures.h"
#include "gui/remote/TerminalTreeView.h"
#include "gui/remote/TransferList.h"
#include "ops/remote/TerminalListing.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include <memory>
#include <optional>

namespace quendrel::gui {

namespace {

// Exactly the left button with Ctrl, no other key or button.
bool IsCtrlClick(const QMouseEvent* event)
{
    return event->button() == Qt::LeftButton && event->buttons() == Qt::LeftButton &&
           event->modifiers() == Qt::ControlModifier;
}

QString FolderOf(const QString& path)
{
    return path.left(path.lastIndexOf(QLatin1Char('\\')) + 1);
}

} // namespace

void TerminalTreeView::mousePressEvent(QMouseEvent* event)
{
    commands_.SetActiveTree(this);
    // While the session works nothing that a click starts may run.
    if (SessionBusy()) {
        event->accept();
        return;
    }
    if (event->button() == Qt::LeftButton)
        OnLeftButtonDown(event);
    else if (event->button() == Qt::RightButton)
        OnRightButtonDown(itemAt(event->position().toPoint()), event->position().toPoint());
    else
        QTreeWidget::mousePressEvent(event);
}

void TerminalTreeView::OnLeftButtonDown(QMouseEvent* event)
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
    // A Ctrl+click on a disk or folder leaves only the marked files highlighted.
    if (image != kImageFile && ctrlClick)
        highlight_.ForgetClicked();
    switch (image) {
    case kImageTerminal:
        // The root only: a folder's placeholder carries the same picture, and
        // a click on it (once "*" has opened the folder unlisted) must not
        // list the root again and drop every listing below it.
        if (!node->parent())
            ListRoot();
        break;
    case kImageRemovable:
    case kImageHardDisk:
    case kImageCdDrive:
    case kImageFolder:
        FillFromListing(TerminalPathOf(node), node);
        break;
    case kImageFile:
        drag_.dragging = 1;
        MarkFile(node, settings_.deleteAfterReceive);
        break;
    default:
        break; // a placeholder
    }
    if (drag_.dragging == 1 && beginFileDrag)
        beginFileDrag(node, point);
}

void TerminalTreeView::MarkFile(QTreeWidgetItem* node, int mode)
{
    const QString path = TerminalPathOf(node);
    transfers_.AddToTransferList(node, mode, FolderOf(path), path, kTerminalSide);
}

void TerminalTreeView::ListRoot()
{
    // Only from level 2.01 on does the terminal list its disks; before that
    // the root keeps its two fixed disks and nothing more is asked.
    auto listing = std::make_shared<std::optional<TerminalListing>>();
    QPointer<TerminalTreeView> self(this);
    runner_.Start(
        QStringLiteral("PDT"),
        [listing](LinkSession& session) { *listing = ListTerminalFolder(session, QStringLiteral("PDT")); },
        [self, listing] {
            if (!self || !listing->has_value() || (*listing)->fixedDisks)
                return;
            const TerminalListing& disks = **listing;
            self->ApplyListing(self->RootNode(), disks.announced < 1 ? std::vector<DirRecord>() : disks.records);
        });
}

void TerminalTreeView::OnRightButtonDown(QTreeWidgetItem* node, const QPoint& point)
{
    const int image = NodeImageOf(node);
    // With several files of this tree marked the menu acts on all of them;
    // otherwise a right-clicked file becomes the only mark. Marks of the PC
    // tree never stay for a file of this one: Copy, Cut and Delete here must
    // act on terminal files.
    const bool keepMarks = transfers_.Count() > 1 && transfers_.ListSide() == kTerminalSide;
    if (!keepMarks && image == kImageFile) {
        transfers_.ClearTransferList();
        MarkFile(node, kCopyMode);
    }
    setFocus(Qt::MouseFocusReason);
    SelectAndHighlight(node);

    flags_ = MenuFlags();
    switch (image) {
    case kImageHardDisk: {
        // Only the two disks a terminal has may be formatted.
        const QString name = TerminalName(node);
        flags_.canFormat = name == QLatin1String("C:\\") || name == QLatin1String("D:\\") ? 1 : 0;
        flags_.pasteTarget = 1;
        flags_.canProperties = 1;
        break;
    }
    case kImageFolder:
        flags_.pasteTarget = 1;
        flags_.canProperties = 1;
        break;
    case kImageFile:
        flags_.canCopyCut = 1;
        flags_.canDelete = 1;
        flags_.canProperties = 1;
        break;
    default:
        break;
    }
    flags_.canPaste = flags_.pasteTarget && transfers_.PasteReady() != 0 ? 1 : 0;
    contextNode_ = IndexOf(node);
    commands_.ShowContextMenu(this, viewport()->mapToGlobal(point));
}

void TerminalTreeView::mouseMoveEvent(QMouseEvent* event)
{
    // Moving with a button held must not move the selection, as the view's
    // own handling would: what was clicked is what is marked.
    if (event->buttons() != Qt::NoButton) {
        event->accept();
        return;
    }
    QTreeWidget::mouseMoveEvent(event);
}

void TerminalTreeView::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
    // The mouse's right click has been handled on its press; the menu key
    // opens the menu for the selected node.
    if (event->reason() != QContextMenuEvent::Keyboard || SessionBusy())
        return;
    QTreeWidgetItem* node = currentItem();
    OnRightButtonDown(node, node ? visualItemRect(node).center() : QPoint(0, 0));
}

void TerminalTreeView::keyPressEvent(QKeyEvent* event)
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
        if (!SessionBusy())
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

void TerminalTreeView::focusInEvent(QFocusEvent* event)
{
    commands_.SetActiveTree(this);
    QTreeWidget::focusInEvent(event);
}

} // namespace quendrel::gui
