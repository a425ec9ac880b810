#include "gui/remote/PcTreeView.h"

#include "base/Platform.h"
#include "gui/remote/NodeHighlight.h"
#include "gui/remote/NodePictures.h"
#include "gui/remote/TransferList.h"
#include "ops/remote/PcDrives.h"
#include "ops/remote/PcFileOps.h"

#include <QHeaderView>

namespace quendrel::gui {

namespace {

const QString kRootText = QStringLiteral("PC");

// Insertion point that keeps parent's children sorted by their text without
// regard to case, as the terminal tree sorts its own; a text equal to one
// present goes after it.
int SortedPosition(const QTreeWidgetItem* parent, const QString& text)
{
    int low = 0;
    int high = parent->childCount();
    while (low < high) {
        const int mid = (low + high) / 2;
        if (QString::compare(parent->child(mid)->text(0), text, Qt::CaseInsensitive) <= 0)
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

int PictureOf(PcDriveKind kind)
{
    switch (kind) {
    case PcDriveKind::Removable:
        return kImageRemovable;
    case PcDriveKind::Fixed:
        return kImageHardDisk;
    case PcDriveKind::Optical:
        return kImageCdDrive;
    default:
        return kImageTerminal; // a drive of a kind that could not be told
    }
}

QString WithSeparator(const QString& path)
{
    return path.endsWith(platform::PathSeparator()) ? path : path + platform::PathSeparator();
}

} // namespace

PcTreeView::PcTreeView(const PcTreeContext& context, QWidget* parent)
    : QTreeWidget(parent), prompts_(context.prompts), transfers_(context.transfers), drag_(context.drag),
      commands_(context.commands)
{
    setObjectName(QStringLiteral("PcTree"));
    setAccessibleName(kRootText);
    setColumnCount(1);
    setHeaderHidden(true);
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    header()->setStretchLastSection(false);
    setRootIsDecorated(true);
    setIconSize(QSize(kNodePictureSize, kNodePictureSize));
    setEditTriggers(NoEditTriggers);
    // The highlight is drawn from the clicked node and the marks, not from a
    // selection of the view's own.
    setSelectionMode(NoSelection);
    setItemDelegate(new NodeHighlightDelegate([this](const QModelIndex& i) { return IsHighlighted(i); }, this));
    connect(&transfers_, &TransferList::changed, viewport(), qOverload<>(&QWidget::update));
    BuildPcTree();
}

PcTreeView::~PcTreeView() = default;

QTreeWidgetItem* PcTreeView::AddNode(QTreeWidgetItem* parent, const QString& text, int image)
{
    auto* node = new QTreeWidgetItem;
    node->setText(0, text);
    SetNodeImage(node, image);
    if (parent)
        parent->insertChild(SortedPosition(parent, text), node);
    return node;
}

void PcTreeView::BuildPcTree()
{
    clear();
    auto* root = AddNode(nullptr, kRootText, kImageComputer);
    addTopLevelItem(root);
    for (const PcDrive& drive : PcDrives())
        AddNode(AddNode(root, drive.rootPath, PictureOf(drive.kind)), QString(), kImageComputer);
    root_ = IndexOf(root);
    root->setExpanded(true);
}

void PcTreeView::FillPcFolder(const QString& folder, QTreeWidgetItem* node)
{
    if (!node)
        return;
    for (const PcFolderEntry& entry : ListPcFolder(folder)) {
        if (entry.isFolder) {
            // The placeholder bears the folder's own name.
            AddNode(AddNode(node, entry.name, kImageFolder), entry.name, kImageComputer);
        } else {
            AddNode(node, entry.name, kImageFile);
        }
    }
}

void PcTreeView::Relist(QTreeWidgetItem* node)
{
    if (!node)
        return;
    qDeleteAll(node->takeChildren());
    FillPcFolder(PcFolderOf(node), node);
}

QString PcTreeView::PcPathOf(const QTreeWidgetItem* node) const
{
    // The root "PC" (the one node without a parent) is never part of a path.
    if (!node || !node->parent())
        return {};
    QString path = node->text(0);
    for (const QTreeWidgetItem* up = node->parent(); up && up->parent(); up = up->parent())
        path = WithSeparator(up->text(0)) + path;
    return path;
}

QString PcTreeView::PcFolderOf(const QTreeWidgetItem* node) const
{
    const QString path = PcPathOf(node);
    return path.isEmpty() ? path : WithSeparator(path);
}

QTreeWidgetItem* PcTreeView::ItemOf(const QPersistentModelIndex& index) const
{
    return index.isValid() ? itemFromIndex(index) : nullptr;
}

QPersistentModelIndex PcTreeView::IndexOf(const QTreeWidgetItem* node) const
{
    return node ? QPersistentModelIndex(indexFromItem(node)) : QPersistentModelIndex();
}

QTreeWidgetItem* PcTreeView::RootNode() const
{
    return ItemOf(root_);
}
QTreeWidgetItem* PcTreeView::ContextNode() const
{
    return ItemOf(contextNode_);
}
QTreeWidgetItem* PcTreeView::DropHighlightedNode() const
{
    return ItemOf(highlight_.Clicked());
}

QTreeWidgetItem* PcTreeView::DriveNode(const QString& rootPath) const
{
    QTreeWidgetItem* root = RootNode();
    for (int i = 0; root && i < root->childCount(); ++i) {
        if (root->child(i)->text(0) == rootPath)
            return root->child(i);
    }
    return nullptr;
}

bool PcTreeView::IsHighlighted(const QModelIndex& index) const
{
    if (!index.isValid())
        return false;
    if (highlight_.Covers(index))
        return true;
    return transfers_.ListSide() == kPcSide && transfers_.Holds(index);
}

bool PcTreeView::IsHighlighted(const QTreeWidgetItem* node) const
{
    return node && IsHighlighted(indexFromItem(node));
}

void PcTreeView::SelectAndHighlight(QTreeWidgetItem* node)
{
    setCurrentItem(node);
    highlight_.Click(IndexOf(node));
    viewport()->update();
}

void PcTreeView::SetDropTarget(QTreeWidgetItem* node)
{
    if (!highlight_.SetDropTarget(IndexOf(node)))
        return;
    if (node)
        setCurrentItem(node);
    viewport()->update();
}

void PcTreeView::FinishPaste(QTreeWidgetItem* target)
{
    transfers_.SetPasteReady(0);
    transfers_.ClearTransferList();
    SelectAndHighlight(target);
}

void PcTreeView::RemoveNodes(const std::vector<QPersistentModelIndex>& nodes)
{
    // Persistent indexes follow the rows, so each still names its node after
    // the ones before it are gone.
    for (const QPersistentModelIndex& index : nodes)
        delete ItemOf(index);
}

} // namespace quendrel::gui
