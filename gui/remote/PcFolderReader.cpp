#include "gui/remote/PcFolderReader.h"

#include "gui/remote/NodePictures.h"
#include "gui/remote/RemoteTreeView.h"
#include "ops/remote/PcFileOps.h"

#include <QMetaObject>
#include <QTreeWidgetItem>

namespace quendrel::gui {

namespace {

// How many rows are made between two looks at whether the reader is closing.
constexpr int kRowsBetweenChecks = 512;

QTreeWidgetItem* Row(const QString& text, int image)
{
    auto* row = new QTreeWidgetItem;
    row->setText(0, text);
    SetNodeImage(row, image);
    return row;
}

} // namespace

PcFolderReader::Rows::~Rows()
{
    qDeleteAll(rows);
}

PcFolderReader::PcFolderReader(Done done, QObject* parent) : QObject(parent), done_(std::move(done)) {}

PcFolderReader::~PcFolderReader()
{
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        open_ = false;
    }
    for (auto& [ticket, thread] : threads_)
        thread.join();
}

QTreeWidgetItem* PcFolderReader::FolderRow(const QString& name)
{
    QTreeWidgetItem* folder = Row(name, kImageFolder);
    folder->addChild(Row(name, kImageComputer));
    return folder;
}

QTreeWidgetItem* PcFolderReader::FileRow(const QString& name)
{
    return Row(name, kImageFile);
}

quint64 PcFolderReader::Start(const QString& folder)
{
    const quint64 ticket = ++lastTicket_;
    threads_.emplace(ticket, std::thread(&PcFolderReader::Read, this, ticket, folder));
    return ticket;
}

void PcFolderReader::Read(quint64 ticket, const QString& folder)
{
    auto made = std::make_unique<Rows>();
    const PcFolderListing listing = ListPcFolder(folder);
    made->error = listing.error;
    made->rows.reserve(static_cast<qsizetype>(listing.entries.size()));
    int sinceCheck = 0;
    for (const PcFolderEntry& entry : listing.entries) {
        if (++sinceCheck == kRowsBetweenChecks) {
            sinceCheck = 0;
            if (!open_)
                return;
        }
        made->rows << (entry.isFolder ? FolderRow(entry.name) : FileRow(entry.name));
    }
    made->rows = RemoteTreeView::SortedByText(std::move(made->rows));
    // Posted under the lock: the destructor cannot have run past closing, so
    // the reader is alive; once closed, the rows are deleted here.
    const std::lock_guard<std::mutex> lock(mutex_);
    if (!open_)
        return;
    ready_.emplace_back(ticket, std::move(made));
    QMetaObject::invokeMethod(this, "TakeReady", Qt::QueuedConnection);
}

void PcFolderReader::TakeReady()
{
    std::vector<std::pair<quint64, std::unique_ptr<Rows>>> taken;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        taken.swap(ready_);
    }
    for (auto& [ticket, rows] : taken) {
        // The thread has handed its rows over; all it still does is return.
        if (const auto it = threads_.find(ticket); it != threads_.end()) {
            it->second.join();
            threads_.erase(it);
        }
        done_(ticket, *rows);
    }
}

} // namespace quendrel::gui
