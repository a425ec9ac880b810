#pragma once
// Reads PC folders for the PC tree on threads of their own, so that a folder
// of tens of thousands of files never holds the window's thread: the folder
// is read, and its rows are made and sorted, on the reading thread; the
// window's thread only puts them in, with one insertion.
//
// Each read has a ticket. Its rows come back to done on the window's thread,
// in the order the reads end; a caller that started a newer read of the same
// folder drops the older one's rows by their ticket.
//
// The hand-over goes through the reader's own mutex, and the queued call that
// wakes the window's thread carries no data, so ThreadSanitizer sees it (Qt's
// own queue is invisible to it). No reading thread outlives the reader:
// its destructor stops the reads under way between two rows and waits for
// them (a read blocked inside the file system, as on a hung network mount,
// holds it until the system call returns).

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class QTreeWidgetItem;

namespace quendrel::gui {

class PcFolderReader : public QObject {
    Q_OBJECT
public:
    // A folder's rows, which belong to no tree yet; those never put in a tree
    // are deleted with it.
    struct Rows {
        Rows() = default;
        Rows(const Rows&) = delete;
        Rows& operator=(const Rows&) = delete;
        ~Rows();
        QList<QTreeWidgetItem*> rows; // subfolders and accepted files, sorted by text
        QString error;                // empty when the folder was read to its end
    };
    using Done = std::function<void(quint64 ticket, Rows& rows)>;

    explicit PcFolderReader(Done done, QObject* parent = nullptr);
    ~PcFolderReader() override;

    // Starts reading folder (a path ending in a separator); the ticket that
    // its rows come back with.
    quint64 Start(const QString& folder);

    // The rows of a PC folder: a subfolder with its placeholder child, which
    // bears the folder's own name, or a file. Safe on any thread once a tree
    // has drawn the pictures.
    static QTreeWidgetItem* FolderRow(const QString& name);
    static QTreeWidgetItem* FileRow(const QString& name);

private slots:
    // Hands the rows that are ready to done.
    void TakeReady();

private:
    void Read(quint64 ticket, const QString& folder);

    // What the reading threads share with the window's thread.
    std::mutex mutex_;
    std::atomic<bool> open_{true}; // set false under mutex_, read between rows without it
    std::vector<std::pair<quint64, std::unique_ptr<Rows>>> ready_;

    // Only the window's thread touches these.
    Done done_;
    quint64 lastTicket_ = 0;
    std::map<quint64, std::thread> threads_;
};

} // namespace quendrel::gui
