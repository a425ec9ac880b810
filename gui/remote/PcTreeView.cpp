#include "gui/remote/PcTreeView.h"

#include "base/Platform.h"
#include "gui/remote/NodePictures.h"
#include "gui/remote/TransferList.h"
#include "ops/remote/PcDrives.h"
#include "ops/remote/PcFileOps.h"

namespace quendrel::gui {

namespace {

const QString kRootText = QStringLiteral("PC");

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
    : RemoteTreeView({context.transfers, context.drag, context.commands}, kPcSide, parent), prompts_(context.prompts)
{
    setObjectName(QStringLiteral("PcTree"));
    setAccessibleName(kRootText);
    BuildPcTree();
}

PcTreeView::~PcTreeView() = default;

QTreeWidgetItem* PcTreeView::AddNode(QTreeWidgetItem* parent, const QString& text, int image)
{
    auto* node = new QTreeWidgetItem;
    node->setText(0, text);
    SetNodeImage(node, image);
    if (parent)
        InsertSorted(parent, node);
    return node;
}

void PcTreeView::BuildPcTree()
{
    clear();
    auto* root = AddNode(nullptr, kRootText, kImageComputer);
    addTopLevelItem(root);
    for (const PcDrive& drive : PcDrives())
        AddNode(AddNode(root, drive.rootPath, PictureOf(drive.kind)), QString(), kImageComputer);
    SetRootNode(root);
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

QTreeWidgetItem* PcTreeView::DriveNode(const QString& rootPath) const
{
    QTreeWidgetItem* root = RootNode();
    for (int i = 0; root && i < root->childCount(); ++i) {
        if (root->child(i)->text(0) == rootPath)
            return root->child(i);
    }
    return nullptr;
}

void PcTreeView::RemoveNodes(const std::vector<QPersistentModelIndex>& nodes)
{
    // Persistent indexes follow the rows, so each still names its node after
    // the ones before it are gone.
    for (const QPersistentModelIndex& index : nodes)
        delete ItemOf(index);
}

} // namespace quendrel::gui
