#pragma once
// The files marked for a transfer, shared by the two remote-mode trees. A
// click on a file marks it (a Ctrl+click adds it to the marks), Copy and Cut
// say how the marked files are to move, and Paste or a drop moves them. The
// list always holds the files of one tree only: listSide names which.
//
// Marked nodes are drawn highlighted. The list keeps no highlight state of its
// own: a tree draws a node highlighted while the list holds it (Holds) and the
// list's side is the tree's, and repaints when the list says it changed.
//
// Entries refer to their nodes through persistent model indexes, so a node
// that leaves its tree (deleted, or its folder listed again) takes its entry
// with it: the list never holds a file the user no longer sees marked.
//
// One list per window (the main frame's remote-mode window owns it); it lives
// as long as the window. Used on the window's thread only.

#include <QObject>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

namespace quendrel::gui {

// The tree a node or an entry belongs to.
enum TreeSide : int { kNoSide = 0, kPcSide = 1, kTerminalSide = 2 };
// How a marked file moves: copied (the source stays) or moved (the source goes).
enum TransferMode : int { kCopyMode = 0, kMoveMode = 1 };

struct TransferEntry {
    QPointer<QTreeWidget> tree;
    QPersistentModelIndex node; // the file's node in tree
    int mode = kCopyMode;
    QString folderPath; // the path of the file's folder, ending in a separator
    QString fullPath;   // the file's full path

    // The node while it is still in its tree, else null.
    QTreeWidgetItem* Node() const;
};

class TransferList : public QObject {
    Q_OBJECT
public:
    explicit TransferList(QObject* parent = nullptr);

    // Removes every entry; their nodes lose the highlight. listSide and
    // pasteReady keep their values.
    void ClearTransferList();

    // Appends the node unless it is listed already, and makes side the list's
    // side. A node of the other tree than the listed ones empties the list
    // first: a terminal path must never be taken for a PC path, nor the other
    // way round. The node must belong to a tree.
    void AddToTransferList(QTreeWidgetItem* node, int mode, const QString& folderPath, const QString& fullPath,
                           int side);

    // Takes the node's entry out of the list, if it has one.
    void RemoveFromTransferList(const QTreeWidgetItem* node);
    // Copy (kCopyMode) and Cut (kMoveMode): every entry takes the mode, and
    // pasteReady becomes the number of entries.
    void MarkTransferMode(int mode);

    const std::vector<TransferEntry>& Entries() const { return entries_; }
    int Count() const { return static_cast<int>(entries_.size()); }
    bool IsEmpty() const { return entries_.empty(); }
    bool Holds(const QTreeWidgetItem* node) const;
    bool Holds(const QModelIndex& index) const;
    QStringList FullPaths() const;

    // kPcSide or kTerminalSide: whose files the entries are; kNoSide until the
    // first entry is added.
    int ListSide() const { return listSide_; }
    // The number of entries the last Copy or Cut marked; 0: nothing to paste.
    // Only Copy, Cut and Paste change it.
    int PasteReady() const { return pasteReady_; }
    void SetPasteReady(int count) { pasteReady_ = count; }

signals:
    // Entries came or went: the trees redraw their highlights.
    void changed();

private:
    void DropVanishedNodes();

    std::vector<TransferEntry> entries_;
    int listSide_ = kNoSide;
    int pasteReady_ = 0;
};

} // namespace quendrel::gui
