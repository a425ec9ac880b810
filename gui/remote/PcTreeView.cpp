#include "gui/remote/PcTreeView.h"

#include "base/AppSettings.h"
#include "base/Platform.h"
#include "base/UserPrompts.h"
#include "gui/remote/NodePictures.h"
#include "gui/remote/TransferList.h"
#include "ops/remote/PcDrives.h"

#include <QDir>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>

namespace quendrel::gui {

namespace {

const QString kRootText = QStringLiteral("PC");
// The text of the placeholder a node holds while its folder is read: no
// word, so it reads alike in every language.
const QString kListingText = QStringLiteral("\u2026");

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
      settings_(context.settings),
      reader_(new PcFolderReader([this](quint64 ticket, PcFolderReader::Rows& rows) { TakeRows(ticket, rows); }, this))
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
    pending_.clear();
    ShowBusy();
    auto* root = AddNode(nullptr, kRootText, kImageComputer);
    addTopLevelItem(root);
    QStringList roots;
    for (const PcDrive& drive : PcDrives()) {
        AddNode(AddNode(root, drive.rootPath, PictureOf(drive.kind)), QString(), kImageComputer);
        roots << drive.rootPath;
    }
    for (const QString& folder : UserFolders()) {
        if (!roots.contains(folder))
            InsertSorted(root, PcFolderReader::FolderRow(folder));
    }
    SetRootNode(root);
    root->setExpanded(true);
    if (settings_ && !settings_->pcFolder.isEmpty())
        OpenPcPath(settings_->pcFolder);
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
    OpenDown(node, clean.mid(node->text(0).size()).split(platform::PathSeparator(), Qt::SkipEmptyParts));
    return true;
}

void PcTreeView::OpenDown(QTreeWidgetItem* node, QStringList rest)
{
    // Each step is the selected node while it is listed, so a click or a key
    // elsewhere meanwhile shows that the user has gone on, and the opening
    // stops there.
    SelectAndHighlight(node);
    node->setExpanded(true);
    Relist(node, [this, rest](QTreeWidgetItem* listed) {
        if (currentItem() != listed)
            return;
        if (rest.isEmpty()) {
            // At the top of the view, the folder's rows fill what is below it.
            scrollToItem(listed, PositionAtTop);
            return;
        }
        for (int i = 0; i < listed->childCount(); ++i) {
            QTreeWidgetItem* child = listed->child(i);
            if (child->text(0) == rest.front() && NodeImageOf(child) == kImageFolder) {
                OpenDown(child, rest.mid(1));
                return;
            }
        }
    });
}

void PcTreeView::FillPcFolder(const QString& folder, QTreeWidgetItem* node, AfterListing then)
{
    if (!node)
        return;
    const QPersistentModelIndex index = IndexOf(node);
    PendingListing listing{reader_->Start(folder), index, {}, {}};
    // A listing under way for the node gives way to this one; what waited
    // for it waits for this one instead.
    for (auto it = pending_.begin(); it != pending_.end(); ++it) {
        if (it->node == index) {
            listing.then = std::move(it->then);
            pending_.erase(it);
            break;
        }
    }
    if (then)
        listing.then.push_back(std::move(then));
    pending_.push_back(std::move(listing));
    // The placeholder keeps the node's expand button and, in an open node,
    // shows that its rows are on their way: greyed, without a picture, and
    // passed over by the arrow keys. Its kind (picture 0) takes no click,
    // mark or drop.
    qDeleteAll(node->takeChildren());
    QTreeWidgetItem* placeholder = AddNode(node, kListingText, kImageComputer);
    placeholder->setIcon(0, QIcon());
    placeholder->setFlags(Qt::NoItemFlags);
    ShowBusy();
}

void PcTreeView::Relist(QTreeWidgetItem* node, AfterListing then)
{
    if (node)
        FillPcFolder(PcFolderOf(node), node, std::move(then));
}

void PcTreeView::TakeRows(quint64 ticket, PcFolderReader::Rows& rows)
{
    const auto it = std::find_if(pending_.begin(), pending_.end(),
                                 [ticket](const PendingListing& p) { return p.ticket == ticket; });
    if (it == pending_.end())
        return; // a newer listing of the node took its place
    QTreeWidgetItem* node = ItemOf(it->node);
    if (!node) {
        pending_.erase(it); // the node left the tree meanwhile
        ShowBusy();
        return;
    }
    // Replacing the placeholder must not fold an open node up. The rows come
    // sorted: one insertion, so the view lays them out once.
    const bool expanded = node->isExpanded();
    qDeleteAll(node->takeChildren());
    node->addChildren(rows.rows);
    rows.rows.clear();
    node->setExpanded(expanded);
    it->error = rows.error;
    // The view lays the rows out on its next turn (or as it paints); the
    // listing is announced after that, so whoever hears of it finds the rows
    // laid out, and this turn stays short.
    QTimer::singleShot(0, this, [this, ticket] { AnnounceListing(ticket); });
}

void PcTreeView::AnnounceListing(quint64 ticket)
{
    const auto it = std::find_if(pending_.begin(), pending_.end(),
                                 [ticket](const PendingListing& p) { return p.ticket == ticket; });
    if (it == pending_.end())
        return; // listed again meanwhile, or the tree was built anew
    const PendingListing listing = std::move(*it);
    pending_.erase(it);
    ShowBusy();
    QTreeWidgetItem* node = ItemOf(listing.node);
    if (!node)
        return;
    executeDelayedItemsLayout();
    if (!listing.error.isEmpty())
        prompts_.AddLogLine(listing.error);
    emit listed(PcFolderOf(node));
    for (const AfterListing& then : listing.then) {
        // A step may list again or rebuild the tree: the node is looked up anew.
        if (QTreeWidgetItem* still = ItemOf(listing.node))
            then(still);
    }
}

bool PcTreeView::Listing() const
{
    return std::any_of(pending_.begin(), pending_.end(), [](const PendingListing& p) { return p.node.isValid(); });
}

void PcTreeView::ShowBusy()
{
    if (Listing())
        viewport()->setCursor(Qt::BusyCursor);
    else
        viewport()->unsetCursor();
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
