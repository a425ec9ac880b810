#include "gui/remote/PcTreeView.h"

#include "base/AppSettings.h"
#include "base/Platform.h"
#include "gui/remote/NodePictures.h"
#include "gui/remote/TransferList.h"
#include "ops/remote/PcDrives.h"
#include "ops/remote/PcFileOps.h"

#include <QDir>
#include <QStandardPaths>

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

// The user's home folder and the desktop's user folders that exist, each
// once, in this order.
QStringList UserFolders()
{
    QStringList folders;
    for (const auto location :
         {QStandardPaths::HomeLocation, QStandardPaths::DesktopLocation, QStandardPaths::DocumentsLocation,
          QStandardPaths::DownloadLocation, QStandardPaths::MusicLocation, QStandardPaths::PicturesLocation,
          QStandardPaths::MoviesLocation}) {
        const QString path = QDir::cleanPath(QStandardPaths::writableLocation(location));
        // A desktop without its user folders names the home folder for each.
        if (!path.isEmpty() && QDir(path).exists() && !folders.contains(path))
            folders << path;
    }
    return folders;
}

} // namespace

PcTreeView::PcTreeView(const PcTreeContext& context, QWidget* parent)
    : RemoteTreeView({context.transfers, context.drag, context.commands}, kPcSide, parent), prompts_(context.prompts),
      settings_(context.settings)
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
    QStringList roots;
    for (const PcDrive& drive : PcDrives()) {
        AddNode(AddNode(root, drive.rootPath, PictureOf(drive.kind)), QString(), kImageComputer);
        roots << drive.rootPath;
    }
    for (const QString& folder : UserFolders()) {
        if (!roots.contains(folder))
            AddFolderNode(root, folder);
    }
    SetRootNode(root);
    root->setExpanded(true);
    if (settings_ && !settings_->pcFolder.isEmpty())
        OpenPcPath(settings_->pcFolder);
}

QTreeWidgetItem* PcTreeView::AddFolderNode(QTreeWidgetItem* parent, const QString& name)
{
    // The placeholder bears the folder's own name.
    QTreeWidgetItem* folder = AddNode(parent, name, kImageFolder);
    AddNode(folder, name, kImageComputer);
    return folder;
}

bool PcTreeView::OpenPcPath(const QString& path)
{
    const QString clean = QDir::cleanPath(path);
    // The drive or user folder nearest to the path: the longest that holds it.
    QTreeWidgetItem* root = RootNode();
    QTreeWidgetItem* node = nullptr;
    for (int i = 0; root && i < root->childCount(); ++i) {
        const QString text = root->child(i)->text(0);
        const bool holds = clean == text || clean.startsWith(WithSeparator(text));
        if (holds && (!node || text.size() > node->text(0).size()))
            node = root->child(i);
    }
    if (!node || !QDir(clean).exists())
        return false;
    Relist(node);
    node->setExpanded(true);
    for (const QString& part : clean.mid(node->text(0).size()).split(platform::PathSeparator(), Qt::SkipEmptyParts)) {
        QTreeWidgetItem* next = nullptr;
        for (int i = 0; !next && i < node->childCount(); ++i) {
            if (node->child(i)->text(0) == part && NodeImageOf(node->child(i)) == kImageFolder)
                next = node->child(i);
        }
        if (!next)
            return false;
        node = next;
        Relist(node);
        node->setExpanded(true);
    }
    SelectAndHighlight(node);
    scrollToItem(node);
    return true;
}

void PcTreeView::FillPcFolder(const QString& folder, QTreeWidgetItem* node)
{
    if (!node)
        return;
    // Into a node without children the rows go in at once; beside existing
    // ones each takes its sorted place.
    const bool atOnce = node->childCount() == 0;
    QList<QTreeWidgetItem*> rows;
    for (const PcFolderEntry& entry : ListPcFolder(folder)) {
        QTreeWidgetItem* row =
            entry.isFolder ? AddFolderNode(nullptr, entry.name) : AddNode(nullptr, entry.name, kImageFile);
        if (atOnce)
            rows << row;
        else
            InsertSorted(node, row);
    }
    if (atOnce)
        AddSortedChildren(node, rows);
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
