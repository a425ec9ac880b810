#pragma once
// CRemoteView: the PC's drives, folders and files as a tree, the left pane of
// the remote-mode window. Like the terminal tree it holds what each folder
// held when it was last clicked: a click on a drive or a folder lists it
// afresh, a click on a file marks it in the shared transfer list (to be moved
// when dragged within the PC) and starts a drag, and a Ctrl+click adds a file
// to the marks. Its context menu offers Cut, Copy, Delete and Paste. Nothing
// here talks to the terminal.
//
// Nodes: the root "PC" (picture 0) with one node per drive, named by the
// folder it is mounted on ("/", "/media/ann/STICK") and drawn by its kind
// (removable 2, fixed 3, optical 4, any other 1); under a listed drive or
// folder its subfolders (5) and the files the tree accepts (6), sorted by
// text. A drive that was never listed carries a placeholder child with an
// empty text, a folder one that bears the folder's own name (picture 0), so
// that both show an expand button.
//
// What is highlighted: the node last clicked (the drop-highlighted node) and,
// while the transfer list holds PC files, every marked node.
//
// Listing: a folder is read away from the window's thread (PcFolderReader),
// so a folder of tens of thousands of files keeps the window live. While it
// is read its node holds one placeholder ("…", picture 0) and the pointer
// shows the tree is busy; then its rows replace the placeholder in one
// insertion and listed is emitted. A node listed again while a listing is
// under way takes only the newest listing's rows. Whatever must follow a
// listing (opening the next folder down, a caller's step) waits for it with
// FillPcFolder's then, never on the rows being there at once.

#include "gui/remote/PcFolderReader.h"
#include "gui/remote/RemoteTreeView.h"

#include <functional>
#include <vector>

namespace quendrel {
struct AppSettings;
class UserPrompts;
} // namespace quendrel

namespace quendrel::gui {

// What the tree works with; all of it outlives the tree.
struct PcTreeContext {
    UserPrompts& prompts; // the window's: the delete question and its log lines
    TransferList& transfers;
    DragState& drag;
    TreeCommands& commands;
    // Where the folder listed last is kept, to be opened again when the tree
    // is built; null: not kept.
    AppSettings* settings = nullptr;
};

class PcTreeView : public RemoteTreeView {
    Q_OBJECT
public:
    explicit PcTreeView(const PcTreeContext& context, QWidget* parent = nullptr);
    ~PcTreeView() override;

    // Deletes every node and builds "PC" with the drives and, beside them,
    // the user's home folder and those of the desktop's user folders
    // (Desktop, Documents, ...) that exist, each with its placeholder. Only
    // the folder listed last, if kept, is read: the tree opens down to it.
    void BuildPcTree();
    // Lists every folder from its drive (or user folder) down to path, each
    // once the one above it is listed, and makes path's node the selected
    // one; false, and nothing listed, when no node leads there. The opening
    // stops where the user selects another node meanwhile.
    bool OpenPcPath(const QString& path);

    // Called with the node once its listing's rows are in.
    using AfterListing = std::function<void(QTreeWidgetItem* node)>;
    // Lists folder (a path ending in a separator) into node: node's children
    // give way at once to the listing placeholder, and the subfolders and
    // accepted files take its place when the folder has been read; then
    // listed and then. A folder that cannot be read shows nothing and logs
    // the system's reason. A node that leaves the tree meanwhile gets nothing.
    void FillPcFolder(const QString& folder, QTreeWidgetItem* node, AfterListing then = {});
    // Lists node's folder again.
    void Relist(QTreeWidgetItem* node, AfterListing then = {});
    // Whether a listing of a node still in the tree is under way.
    bool Listing() const;

    // The node's PC path from its drive down ("/media/ann/STICK",
    // "/media/ann/STICK/data/a.dat"); empty for the root "PC" and no node.
    QString PcPathOf(const QTreeWidgetItem* node) const;
    // The folder a drive or folder node stands for, ending in a separator:
    // where files pasted or dropped on it go.
    QString PcFolderOf(const QTreeWidgetItem* node) const;

    // The drive node mounted on exactly this folder, if any.
    QTreeWidgetItem* DriveNode(const QString& rootPath) const;

    // The drop effect this tree last reported while a drag passed over it:
    // kNoEffect or kMoveEffect.
    static constexpr int kNoEffect = 0;
    static constexpr int kMoveEffect = 2;
    int lastEffect = kNoEffect;

    // Set by the moves between the trees: Paste hands its target to paste,
    // which moves the marked files and then calls FinishPaste.
    std::function<void(QTreeWidgetItem* target)> paste;
    // Whether the session is at work: terminal files cannot be pasted then.
    std::function<bool()> terminalBusy;
    // The end of every Paste: nothing is ready to paste any more, the marks go
    // and the target becomes the selected and highlighted node.
    void FinishPaste(QTreeWidgetItem* target) { FinishPasteOn(target); }
    // Takes the nodes of files that left the PC out of the tree.
    void RemoveNodes(const std::vector<QPersistentModelIndex>& nodes);

    // Cut, Copy, Delete and Paste; Format and Properties belong to the
    // terminal tree.
    void RunTreeCommand(int commandId) override;
    // Delete: the marked PC files, after the user agreed, one log line each.
    void OnDelete() override;

signals:
    // A listing's rows are in the tree (or its folder could not be read).
    void listed(const QString& folder);

protected:
    QString PathOf(const QTreeWidgetItem* node) const override { return PcPathOf(node); }
    QChar PathSeparator() const override;
    void ListClickedNode(QTreeWidgetItem* node) override;
    int ClickMarkMode() const override;
    std::set<int> MenuCommands(const QTreeWidgetItem* node) const override;
    bool MayRunNow(int commandId) const override;

private:
    QTreeWidgetItem* AddNode(QTreeWidgetItem* parent, const QString& text, int image);
    void OpenDown(QTreeWidgetItem* node, QStringList rest);
    void TakeRows(quint64 ticket, PcFolderReader::Rows& rows);
    void AnnounceListing(quint64 ticket);
    void ShowBusy();

    // A listing under way: the node its rows go to and what waits for them;
    // it ends when announced, a turn after its rows went in.
    struct PendingListing {
        quint64 ticket = 0;
        QPersistentModelIndex node;
        std::vector<AfterListing> then;
        QString error; // the folder's read error, logged when announced
    };

    UserPrompts& prompts_;
    AppSettings* settings_;
    PcFolderReader* reader_;
    std::vector<PendingListing> pending_;
};

} // namespace quendrel::gui
