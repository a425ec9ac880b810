#include "gui/remote/TransferList.h"

#include <QTreeWidget>

#include <algorithm>

namespace quendrel::gui {

QTreeWidgetItem* TransferEntry::Node() const
{
    if (!tree || !node.isValid())
        return nullptr;
    return tree->itemFromIndex(node);
}

TransferList::TransferList(QObject* parent) : QObject(parent) {}

void TransferList::ClearTransferList()
{
    if (entries_.empty())
        return;
    entries_.clear();
    emit changed();
}

void TransferList::AddToTransferList(QTreeWidgetItem* node, int mode, const QString& folderPath,
                                     const QString& fullPath, int side)
{
    QTreeWidget* tree = node ? node->treeWidget() : nullptr;
    if (!tree)
        return;
    DropVanishedNodes();
    if (!entries_.empty() && side != listSide_)
        entries_.clear();
    listSide_ = side;
    if (Holds(node)) {
        emit changed();
        return;
    }
    // A node that leaves its tree takes its entry along.
    connect(tree->model(), &QAbstractItemModel::rowsRemoved, this, &TransferList::DropVanishedNodes,
            Qt::UniqueConnection);
    entries_.push_back({tree, QPersistentModelIndex(tree->indexFromItem(node)), mode, folderPath, fullPath});
    emit changed();
}

void TransferList::RemoveFromTransferList(const QTreeWidgetItem* node)
{
    if (!node || !node->treeWidget())
        return;
    const QModelIndex index = node->treeWidget()->indexFromItem(node);
    const auto gone = std::remove_if(entries_.begin(), entries_.end(),
                                     [&](const TransferEntry& e) { return e.node.isValid() && e.node == index; });
    if (gone == entries_.end())
        return;
    entries_.erase(gone, entries_.end());
    emit changed();
}

void TransferList::MarkTransferMode(int mode)
{
    DropVanishedNodes();
    pasteReady_ = Count();
    for (TransferEntry& e : entries_)
        e.mode = mode;
}

bool TransferList::Holds(const QTreeWidgetItem* node) const
{
    if (!node || !node->treeWidget())
        return false;
    return Holds(node->treeWidget()->indexFromItem(node));
}

bool TransferList::Holds(const QModelIndex& index) const
{
    if (!index.isValid())
        return false;
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const TransferEntry& e) { return e.node.isValid() && e.node == index; });
}

QStringList TransferList::FullPaths() const
{
    QStringList paths;
    for (const TransferEntry& e : entries_)
        paths << e.fullPath;
    return paths;
}

void TransferList::DropVanishedNodes()
{
    const auto gone = std::remove_if(entries_.begin(), entries_.end(),
                                     [](const TransferEntry& e) { return !e.tree || !e.node.isValid(); });
    if (gone == entries_.end())
        return;
    entries_.erase(gone, entries_.end());
    emit changed();
}

} // namespace quendrel::gui
