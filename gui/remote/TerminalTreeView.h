#pragma once
// CPDTView: the terminal's disks, folders and files as a tree, the right pane
// of the remote-mode window. The tree holds only what the terminal reported
// the last time each node was listed: a click on a disk or a folder lists it
// again over the link (through the session runner, so the window stays live
// while it is listed), a click on the root "PDT" asks the terminal for its
// disks (firmware level 201 or later), a click on a file marks it in the
// shared transfer list and starts a drag, and a Ctrl+click adds a file to the
// marks. The context menu offers Cut, Copy, Delete, Paste, Format and
// Properties.
//
// Nodes: the root "PDT" (picture 1) with the disks "C:\" and "D:\" (picture 3);
// under a listed disk or folder its folders (5) and files (6), sorted by text.
// A disk or folder that was never listed carries one placeholder child with an
// empty text (picture 0 under a disk, 1 under a folder), so that it shows an
// expand button. A node keeps the name the terminal sent (kTerminalNameRole),
// from which its terminal path is built; it shows that name with control
// characters made visible (\xNN).
//
// What is highlighted: the node last clicked (the drop-highlighted node) and,
// while the transfer list holds terminal files, every marked node.

#include "gui/remote/RemoteTreeView.h"
#include "ops/remote/TerminalListing.h"

#include <functional>
#include <memory>
#include <vector>

namespace quendrel {
struct AppSettings;
class LinkSession;
} // namespace quendrel

namespace quendrel::gui {

class SessionRunner;

// Item data role of a node's name exactly as the terminal sent it (a QString).
constexpr int kTerminalNameRole = Qt::UserRole + 2;

// What the tree works with; all of it outlives the tree.
struct TerminalTreeContext {
    SessionRunner& runner;
    LinkSession& session; // only for the refill hooks, which run inside a job
    AppSettings& settings;
    TransferList& transfers;
    DragState& drag;
    TreeCommands& commands;
};

class TerminalTreeView : public RemoteTreeView {
    Q_OBJECT
public:
    explicit TerminalTreeView(const TerminalTreeContext& context, QWidget* parent = nullptr);
    ~TerminalTreeView() override;

    // Deletes every node and builds the fixed tree: "PDT" with "C:\" and
    // "D:\", each with its placeholder. Nothing is asked of the terminal.
    void BuildTerminalTree();

    // Deletes the children of node and lists path through the runner; the
    // records become node's children when the listing is back. A failed
    // connect or listing leaves node without children. The fill neither
    // expands nor collapses node. False, and nothing changed, while the runner
    // is busy.
    bool FillFromListing(const QString& path, QTreeWidgetItem* node);
    // Replaces node's children by the listing's records (disks, folders and
    // files; records of any other attributes are not shown).
    void ApplyListing(QTreeWidgetItem* node, const std::vector<DirRecord>& records);

    // A listing's rows, made and sorted away from the window's thread (they
    // belong to no tree yet); those never put in a tree are deleted with it.
    struct ListingRows {
        ListingRows() = default;
        ListingRows(const ListingRows&) = delete;
        ListingRows& operator=(const ListingRows&) = delete;
        ~ListingRows();
        QList<QTreeWidgetItem*> rows;
        QTreeWidgetItem* diskC = nullptr; // among rows, the disk "C:\" (root listings)
        QTreeWidgetItem* diskD = nullptr;
    };
    // Safe on any thread once the tree exists (its pictures are drawn).
    // forRoot: the root's listing, the only one whose disks are shown.
    static std::shared_ptr<ListingRows> MakeListingRows(const std::vector<DirRecord>& records, bool forRoot);
    // Replaces node's children by the rows, which it takes.
    void ApplyRows(QTreeWidgetItem* node, ListingRows& rows);

    // The node's terminal path from its disk down ("C:\", "C:\DATA",
    // "C:\DATA\A.TXT"); empty for the root "PDT" and for no node.
    QString TerminalPathOf(const QTreeWidgetItem* node) const;
    // The node's name as the terminal sent it.
    static QString TerminalName(const QTreeWidgetItem* node);

    QTreeWidgetItem* DiskCNode() const;
    QTreeWidgetItem* DiskDNode() const;

    // For operations that run on the session and change a disk (a format from
    // the Tool menu, a receive, a move from the terminal to the PC): called
    // there, inside the running job, the hook lists the disk ("C:\" or "D:\")
    // on that session and hands the records to the tree, which makes them the
    // children of that disk's node and expands it.
    std::function<void(const QString& disk)> DiskRefillHook();
    // The same for disk C: alone.
    std::function<void()> DiskCRelistHook();
    // Inside a running job that is connected: lists path on that session and
    // hands the records to node (held by its index), which it expands.
    void RefillOnSession(LinkSession& session, const QString& path, const QPersistentModelIndex& node);

    bool SessionBusy() const;

    // Set by the moves between the trees. Paste with PC files in the list
    // calls pastePcFiles with the target node, which sends them and then
    // calls FinishPaste; without it nothing is transferred.
    std::function<void(QTreeWidgetItem* target)> pastePcFiles;
    // The end of every Paste: nothing is ready to paste any more, the marks go
    // and the target becomes the selected and highlighted node.
    void FinishPaste() { FinishPasteOn(ContextNode()); }

    // Cut, Copy, Delete, Paste, Format, Properties.
    void RunTreeCommand(int commandId) override;
    // Delete: the marked terminal files, one log line each, no question.
    void OnDelete() override;
    // Format: the selected disk, after its question (and for D:, only when C:
    // lists something); the disk is listed again afterwards.
    void OnFormat();
    // Properties: fetched from the terminal, then shown in the dialog.
    void OnProperties();

protected:
    QString PathOf(const QTreeWidgetItem* node) const override { return TerminalPathOf(node); }
    QChar PathSeparator() const override { return QLatin1Char('\\'); }
    void ListClickedNode(QTreeWidgetItem* node) override;
    int ClickMarkMode() const override;
    std::set<int> MenuCommands(const QTreeWidgetItem* node) const override;
    bool MayRunNow(int commandId) const override;
    bool TakesInput() const override { return !SessionBusy(); }
    QString BusyText() const override;

private:
    void ListRoot();
    void ApplyDiskListing(const QString& disk, ListingRows& rows);
    void RemoveDeletedNodes(const std::vector<QPersistentModelIndex>& nodes, const std::vector<bool>& deleted);
    static QTreeWidgetItem* AddNode(QTreeWidgetItem* parent, const QString& name, int image);

    SessionRunner& runner_;
    LinkSession& session_;
    AppSettings& settings_;
    QPersistentModelIndex diskC_;
    QPersistentModelIndex diskD_;
};

} // namespace quendrel::gui
