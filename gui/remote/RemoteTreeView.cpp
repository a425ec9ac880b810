#include "gui/remote/RemoteTreeView.h"

#include "gui/CommandIds.h"
#include "gui/remote/DragState.h"
#include "gui/remote/NodePictures.h"
#include "gui/remote/TransferList.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QToolTip>

#include <algorithm>
#include <utility>
#include <vector>

namespace quendrel::gui {

namespace {

// Exactly the left button with Ctrl, no other key or button.
bool IsCtrlClick(const QMouseEvent* event)
{
    return event->button() == Qt::LeftButton && event->buttons() == Qt::LeftButton &&
           event->modifiers() == Qt::ControlModifier;
}

} // namespace

RemoteTreeView::RemoteTreeView(const RemoteTreeShared& shared, int side, QWidget* parent)
    : QTreeWidget(parent), transfers_(shared.transfers), drag_(shared.drag), commands_(shared.commands), side_(side),
      settle_(new QTimer(this))
{
    // Arrows move the current node at once; listing and marking wait until
    // the user stops on a node, so passing over folders lists none of them.
    settle_->setSingleShot(true);
    settle_->setInterval(kSettleMs);
    connect(settle_, &QTimer::timeout, this, &RemoteTreeView::ActOnCurrentNode);
    setColumnCount(1);
    setHeaderHidden(true);
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    header()->setStretchLastSection(false);
    setRootIsDecorated(true);
    // Every row is one picture and one line of text: the view need not ask
    // each row its height, which a folder of thousands of rows would feel.
    setUniformRowHeights(true);
    setIconSize(QSize(kNodePictureSize, kNodePictureSize));
    setEditTriggers(NoEditTriggers);
    // The highlight is drawn from the clicked node and the marks, not from a
    // selection of the view's own.
    setSelectionMode(NoSelection);
    // The pictures are drawn here, on the window's thread, before any row
    // that shows them is made (the terminal tree makes its rows on the
    // session's thread).
    for (int image = 0; image < kNodeImageCount; ++image)
        NodePicture(image);
    setItemDelegate(new NodeHighlightDelegate([this](const QModelIndex& i) { return IsHighlighted(i); }, this));
    connect(&transfers_, &TransferList::changed, viewport(), qOverload<>(&QWidget::update));
}

RemoteTreeView::~RemoteTreeView() = default;

void RemoteTreeView::InsertSorted(QTreeWidgetItem* parent, QTreeWidgetItem* node)
{
    const QString text = node->text(0);
    int low = 0;
    int high = parent->childCount();
    while (low < high) {
        const int mid = (low + high) / 2;
        if (QString::compare(parent->child(mid)->text(0), text, Qt::CaseInsensitive) <= 0)
            low = mid + 1;
        else
            high = mid;
    }
    parent->insertChild(low, node);
}

QList<QTreeWidgetItem*> RemoteTreeView::SortedByText(QList<QTreeWidgetItem*> rows)
{
    // Each text is read once: asking an item for it goes through a QVariant.
    std::vector<std::pair<QString, QTreeWidgetItem*>> keyed;
    keyed.reserve(static_cast<std::size_t>(rows.size()));
    for (QTreeWidgetItem* row : rows)
        keyed.emplace_back(row->text(0), row);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        return QString::compare(a.first, b.first, Qt::CaseInsensitive) < 0;
    });
    for (std::size_t i = 0; i < keyed.size(); ++i)
        rows[static_cast<qsizetype>(i)] = keyed[i].second;
    return rows;
}

void RemoteTreeView::AddSortedChildren(QTreeWidgetItem* parent, QList<QTreeWidgetItem*> rows)
{
    parent->addChildren(SortedByText(std::move(rows)));
}

void RemoteTreeView::SetRootNode(QTreeWidgetItem* root)
{
    root_ = IndexOf(root);
}

QTreeWidgetItem* RemoteTreeView::ItemOf(const QPersistentModelIndex& index) const
{
    return index.isValid() ? itemFromIndex(index) : nullptr;
}

QPersistentModelIndex RemoteTreeView::IndexOf(const QTreeWidgetItem* node) const
{
    return node ? QPersistentModelIndex(indexFromItem(node)) : QPersistentModelIndex();
}

QTreeWidgetItem* RemoteTreeView::RootNode() const
{
    return ItemOf(root_);
}

QTreeWidgetItem* RemoteTreeView::ContextNode() const
{
    return ItemOf(contextNode_);
}

QTreeWidgetItem* RemoteTreeView::DropHighlightedNode() const
{
    return ItemOf(highlight_.Clicked());
}

bool RemoteTreeView::IsHighlighted(const QModelIndex& index) const
{
    if (!index.isValid())
        return false;
    if (highlight_.Covers(index))
        return true;
    return transfers_.ListSide() == side_ && transfers_.Holds(index);
}

bool RemoteTreeView::IsHighlighted(const QTreeWidgetItem* node) const
{
    return node && IsHighlighted(indexFromItem(node));
}

void RemoteTreeView::SelectAndHighlight(QTreeWidgetItem* node)
{
    setCurrentItem(node);
    highlight_.Click(IndexOf(node));
    viewport()->update();
}

void RemoteTreeView::SetDropTarget(QTreeWidgetItem* node)
{
    if (!highlight_.SetDropTarget(IndexOf(node)))
        return;
    if (node)
        setCurrentItem(node);
    viewport()->update();
}

void RemoteTreeView::MarkFile(QTreeWidgetItem* node, int mode)
{
    const QString path = PathOf(node);
    // The folder is cut at this side's separator alone: a PC file name may
    // hold a backslash.
    transfers_.AddToTransferList(node, mode, path.left(path.lastIndexOf(PathSeparator()) + 1), path, side_);
}

void RemoteTreeView::FinishPasteOn(QTreeWidgetItem* target)
{
    transfers_.SetPasteReady(0);
    transfers_.ClearTransferList();
    SelectAndHighlight(target);
}

void RemoteTreeView::mousePressEvent(QMouseEvent* event)
{
    commands_.SetActiveTree(this);
    settle_->stop();
    // While the tree takes no input nothing that a click starts may run.
    if (!TakesInput()) {
        QToolTip::showText(event->globalPosition().toPoint(), BusyText(), this);
        event->accept();
        return;
    }
    if (event->button() == Qt::LeftButton)
        OnLeftButtonDown(event);
    else if (event->button() == Qt::RightButton)
        OpenContextMenu(itemAt(event->position().toPoint()), event->position().toPoint());
    else
        QTreeWidget::mousePressEvent(event);
}

void RemoteTreeView::OnLeftButtonDown(QMouseEvent* event)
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
    if (NodeImageOf(node) == kImageFile) {
        drag_.dragging = 1;
        MarkFile(node, ClickMarkMode());
    } else {
        // A Ctrl+click on a disk or folder leaves only the marked files
        // highlighted.
        if (ctrlClick) {
            highlight_.ForgetClicked();
            viewport()->update();
        }
        ListClickedNode(node);
    }
    if (drag_.dragging == 1 && beginFileDrag)
        beginFileDrag(node, point);
}

void RemoteTreeView::OpenContextMenu(QTreeWidgetItem* node, const QPoint& point)
{
    // With several files of this tree marked the menu acts on all of them;
    // otherwise a file the menu opens for becomes the only mark. Marks of the
    // other tree never stay: Copy, Cut and Delete here act on this side's
    // files.
    const bool keepMarks = transfers_.Count() > 1 && transfers_.ListSide() == side_;
    if (!keepMarks && NodeImageOf(node) == kImageFile) {
        transfers_.ClearTransferList();
        MarkFile(node, kCopyMode);
    }
    settle_->stop();
    setFocus(Qt::MouseFocusReason);
    SelectAndHighlight(node);
    drag_.dragging = 0;
    OfferCommandsFor(node);
    commands_.ShowContextMenu(this, viewport()->mapToGlobal(point));
}

void RemoteTreeView::OfferCommandsFor(QTreeWidgetItem* node)
{
    offered_ = MenuCommands(node);
    // Paste is offered only on a target while something is ready to paste.
    if (offered_.count(kCmdPaste) != 0 && transfers_.PasteReady() == 0)
        offered_.erase(kCmdPaste);
    contextNode_ = IndexOf(node);
}

bool RemoteTreeView::TreeCommandEnabled(int commandId) const
{
    return offered_.count(commandId) != 0 && MayRunNow(commandId);
}

void RemoteTreeView::RunTreeCommand(int commandId)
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
    default:
        break;
    }
}

void RemoteTreeView::mouseMoveEvent(QMouseEvent* event)
{
    // Moving with a button held must not move the selection, as the view's
    // own handling would: what was clicked is what is marked.
    if (event->buttons() != Qt::NoButton) {
        event->accept();
        return;
    }
    QTreeWidget::mouseMoveEvent(event);
}

void RemoteTreeView::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
    // The mouse's right click has been handled on its press; the menu key
    // opens the menu for the selected node.
    if (event->reason() != QContextMenuEvent::Keyboard || !TakesInput())
        return;
    QTreeWidgetItem* node = currentItem();
    OpenContextMenu(node, node ? visualItemRect(node).center() : QPoint(0, 0));
}

void RemoteTreeView::focusInEvent(QFocusEvent* event)
{
    commands_.SetActiveTree(this);
    QTreeWidget::focusInEvent(event);
}

} // namespace quendrel::gui
