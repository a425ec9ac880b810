#include "gui/remote/TerminalTreeView.h"

#include "gui/frame/SessionRunner.h"
#include "gui/remote/NodePictures.h"
#include "gui/remote/TransferList.h"
#include "ops/LinkSession.h"
#include "ops/transfer/TerminalNames.h"

#include <memory>
#include <optional>

namespace quendrel::gui {

namespace {

const QString kRootText = QStringLiteral("PDT");
const QString kDiskC = QStringLiteral("C:\\");
const QString kDiskD = QStringLiteral("D:\\");

void DeleteChildren(QTreeWidgetItem* node)
{
    qDeleteAll(node->takeChildren());
}

// A listing that failed leaves its node without children, and so does one
// whose count, a signed 16-bit number, is below 1 (32768 records or more).
std::vector<DirRecord> RecordsOf(const std::optional<TerminalListing>& listing)
{
    if (!listing || listing->announced < 1)
        return {};
    return listing->records;
}

} // namespace

TerminalTreeView::TerminalTreeView(const TerminalTreeContext& context, QWidget* parent)
    : RemoteTreeView({context.transfers, context.drag, context.commands}, kTerminalSide, parent),
      runner_(context.runner), session_(context.session), settings_(context.settings)
{
    setObjectName(QStringLiteral("TerminalTree"));
    setAccessibleName(QStringLiteral("Terminal"));
    // While the session works the tree takes no clicks; the pointer and the
    // tree's description (read by screen readers) say so, and a click says
    // what runs instead of vanishing.
    connect(&runner_, &SessionRunner::busyChanged, this, [this](bool busy) {
        busy ? viewport()->setCursor(Qt::BusyCursor) : viewport()->unsetCursor();
        setAccessibleDescription(busy ? BusyText() : QString());
    });
    BuildTerminalTree();
}

TerminalTreeView::~TerminalTreeView() = default;

QTreeWidgetItem* TerminalTreeView::AddNode(QTreeWidgetItem* parent, const QString& name, int image)
{
    auto* node = new QTreeWidgetItem;
    node->setText(0, VisibleText(name));
    node->setData(0, kTerminalNameRole, name);
    SetNodeImage(node, image);
    if (parent)
        InsertSorted(parent, node);
    return node;
}

void TerminalTreeView::BuildTerminalTree()
{
    clear();
    auto* root = AddNode(nullptr, kRootText, kImageTerminal);
    addTopLevelItem(root);
    // The two disks in this order, each with its placeholder.
    for (const QString& disk : {kDiskC, kDiskD}) {
        auto* node = AddNode(nullptr, disk, kImageHardDisk);
        root->addChild(node);
        AddNode(node, QString(), kImageComputer);
    }
    SetRootNode(root);
    diskC_ = IndexOf(root->child(0));
    diskD_ = IndexOf(root->child(1));
    // The disks are in view from the start; nothing is listed until clicked.
    root->setExpanded(true);
}

bool TerminalTreeView::FillFromListing(const QString& path, QTreeWidgetItem* node)
{
    if (!node || SessionBusy())
        return false;
    DeleteChildren(node);
    const QPersistentModelIndex target = IndexOf(node);
    // The rows are made and sorted on the session's thread, with the listing:
    // the window's thread only puts them in (a folder may hold 32 767).
    auto rows = std::make_shared<std::shared_ptr<ListingRows>>();
    QPointer<TerminalTreeView> self(this);
    // The status bar names the folder being listed: the string table has no
    // text for a listing, and a path reads the same in every language.
    return runner_.Start(
        VisibleText(path),
        [path, rows](LinkSession& session) {
            *rows = MakeListingRows(RecordsOf(ListTerminalFolder(session, path)), false);
        },
        [self, target, rows] {
            if (self && *rows)
                self->ApplyRows(self->ItemOf(target), **rows);
        });
}

TerminalTreeView::ListingRows::~ListingRows()
{
    qDeleteAll(rows);
}

std::shared_ptr<TerminalTreeView::ListingRows> TerminalTreeView::MakeListingRows(const std::vector<DirRecord>& records,
                                                                                 bool forRoot)
{
    auto made = std::make_shared<ListingRows>();
    made->rows.reserve(static_cast<qsizetype>(records.size()));
    for (const DirRecord& r : records) {
        switch (r.attributes) {
        case DirRecord::kDisk: {
            // Disks live in the root's listing only. One reported inside a
            // folder would take over the node that a format or a receive
            // lists again, and offer Format where no disk is.
            if (!forRoot)
                break;
            QTreeWidgetItem* disk = AddNode(nullptr, r.Name(), kImageHardDisk);
            AddNode(disk, QString(), kImageComputer);
            // The last disk of a name is the one kept, as the terminal listed it.
            if (r.Name() == kDiskC)
                made->diskC = disk;
            else if (r.Name() == kDiskD)
                made->diskD = disk;
            made->rows << disk;
            break;
        }
        case DirRecord::kFolder: {
            QTreeWidgetItem* folder = AddNode(nullptr, r.Name(), kImageFolder);
            AddNode(folder, QString(), kImageTerminal);
            made->rows << folder;
            break;
        }
        case DirRecord::kFile:
            made->rows << AddNode(nullptr, r.JoinedName(), kImageFile);
            break;
        default:
            break; // read-only files, archive folders and the like are not shown
        }
    }
    made->rows = SortedByText(std::move(made->rows));
    return made;
}

void TerminalTreeView::ApplyListing(QTreeWidgetItem* node, const std::vector<DirRecord>& records)
{
    if (node)
        ApplyRows(node, *MakeListingRows(records, !node->parent()));
}

void TerminalTreeView::ApplyRows(QTreeWidgetItem* node, ListingRows& made)
{
    if (!node)
        return;
    // Replacing the children must not fold an open node up.
    const bool expanded = node->isExpanded();
    DeleteChildren(node);
    // The rows come sorted: one insertion, so the view lays them out once.
    node->addChildren(made.rows);
    made.rows.clear();
    if (made.diskC)
        diskC_ = IndexOf(made.diskC);
    if (made.diskD)
        diskD_ = IndexOf(made.diskD);
    node->setExpanded(expanded);
}

QString TerminalTreeView::TerminalName(const QTreeWidgetItem* node)
{
    return node ? node->data(0, kTerminalNameRole).toString() : QString();
}

QString TerminalTreeView::TerminalPathOf(const QTreeWidgetItem* node) const
{
    // The root "PDT" (the one node without a parent) is never part of a path.
    if (!node || !node->parent())
        return {};
    QString path = TerminalName(node);
    for (const QTreeWidgetItem* up = node->parent(); up && up->parent(); up = up->parent()) {
        const QString name = TerminalName(up);
        // A disk's name ends in its backslash already.
        path = name.contains(QLatin1Char('\\')) ? name + path : name + QLatin1Char('\\') + path;
    }
    return path;
}

QTreeWidgetItem* TerminalTreeView::DiskCNode() const
{
    return ItemOf(diskC_);
}
QTreeWidgetItem* TerminalTreeView::DiskDNode() const
{
    return ItemOf(diskD_);
}
bool TerminalTreeView::SessionBusy() const
{
    return runner_.Busy();
}

QString TerminalTreeView::BusyText() const
{
    const QString activity = runner_.Activity();
    return activity.isEmpty() ? QStringLiteral("Busy: the terminal is at work. Wait until it ends.")
                              : QStringLiteral("Busy: %1 Wait until it ends.").arg(activity);
}

void TerminalTreeView::RefillOnSession(LinkSession& session, const QString& path, const QPersistentModelIndex& node)
{
    // Inside a job that is connected already: no second connect, no busy window.
    if (!session.link)
        return;
    const std::shared_ptr<ListingRows> rows =
        MakeListingRows(RecordsOf(ListTerminalFolder(*session.link, path)), false);
    runner_.PostToWindow([this, node, rows] {
        if (QTreeWidgetItem* item = ItemOf(node)) {
            ApplyRows(item, *rows);
            item->setExpanded(true);
        }
    });
}

void TerminalTreeView::ApplyDiskListing(const QString& disk, ListingRows& rows)
{
    QTreeWidgetItem* node = disk == kDiskC ? DiskCNode() : disk == kDiskD ? DiskDNode() : nullptr;
    if (!node)
        return;
    ApplyRows(node, rows);
    node->setExpanded(true);
}

std::function<void(const QString& disk)> TerminalTreeView::DiskRefillHook()
{
    LinkSession& session = session_;
    // The disk node is looked up when the records are back, on the window's
    // thread: the job never reads the tree.
    return [this, &session](const QString& disk) {
        if (!session.link)
            return;
        const std::shared_ptr<ListingRows> rows =
            MakeListingRows(RecordsOf(ListTerminalFolder(*session.link, disk)), false);
        runner_.PostToWindow([this, disk, rows] { ApplyDiskListing(disk, *rows); });
    };
}

std::function<void()> TerminalTreeView::DiskCRelistHook()
{
    return [refill = DiskRefillHook()] { refill(kDiskC); };
}

} // namespace quendrel::gui
