// quendrel-tree-bench: what a big folder costs the window in the two trees of
// remote mode, on the offscreen platform. The terminal tree is handed a
// listing of N file records (as the listing job hands it, in the terminal's
// order, not sorted); the PC tree lists a real folder of N files as a click
// does (read on the tree's reading thread). For each: the window's memory
// above idle once the rows are shown, the longest time the window's thread
// was busy at a stretch while the tree filled, and the time from the listing
// being handed over (its last byte received, for the terminal; the click,
// for the PC) to the rows painted; then the same for the node closed and
// opened again. Prints the figures as Markdown (docs/BENCHMARKS.md).

#include "base/AppContext.h"
#include "base/AppSettings.h"
#include "base/Companion.h"
#include "bench/BenchSupport.h"
#include "gui/frame/SessionRunner.h"
#include "gui/remote/DragState.h"
#include "gui/remote/PcTreeView.h"
#include "gui/remote/TerminalTreeView.h"
#include "gui/remote/TransferList.h"
#include "gui/remote/TreeCommands.h"
#include "link/LinkTypes.h"
#include "ops/LinkSession.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <thread>

using namespace quendrel;
using namespace quendrel::bench;

namespace {

// The process's resident memory in KiB.
long ResidentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').front().toLong();
    }
    return 0;
}

// The resident memory before a listing, once the memory freed by earlier
// cases is given back: rows are made on other threads, whose malloc arenas
// would otherwise take them from memory an earlier case left resident, and
// the figure would depend on the order of the cases.
long IdleResidentKiB()
{
    malloc_trim(0);
    return ResidentKiB();
}

// The two trees of one remote-mode window, shown side by side.
struct Trees {
    AppSettings settings;
    CompanionValues companion;
    QuietPrompts prompts;
    AppContext context{settings, companion, prompts, SystemClock::Instance()};
    LinkSession session{context};
    gui::SessionRunner runner{session};
    QWidget window;
    gui::TransferList transfers;
    gui::DragState drag;
    gui::TreeCommands commands{&window};
    gui::TerminalTreeView terminal{{runner, session, settings, transfers, drag, commands}, &window};
    gui::PcTreeView pc{{prompts, transfers, drag, commands}, &window};

    Trees()
    {
        window.resize(900, 700);
        pc.setGeometry(0, 0, 450, 700);
        terminal.setGeometry(450, 0, 450, 700);
        window.show();
    }
};

struct Figures {
    double busiestMs = 0; // the longest the window's thread was busy at once
    double shownMs = 0;   // from the hand-over to the rows painted
};

// Runs fill on the window's thread as the listing's hand-over would, and the
// event loop until the tree has painted its rows and nothing more is queued.
// A timer that fires whenever the loop is free notes the longest gap between
// two of its turns: the longest stretch the thread was busy.
Figures Measure(QTreeWidget& tree, const std::function<void()>& fill, const std::function<bool()>& filled)
{
    Figures f;
    QElapsedTimer clock;
    qint64 lastTurn = 0;
    QTimer turns;
    turns.setInterval(0);
    QObject::connect(&turns, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        f.busiestMs = std::max(f.busiestMs, (now - lastTurn) / 1e6);
        lastTurn = now;
    });
    bool painted = false;
    struct PaintWatch : QObject {
        std::function<void()> onPaint;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint)
                onPaint();
            return false;
        }
    } watch;
    watch.onPaint = [&] {
        if (!painted && filled()) {
            painted = true;
            f.shownMs = clock.nsecsElapsed() / 1e6;
        }
    };
    tree.viewport()->installEventFilter(&watch);
    clock.start();
    turns.start();
    // The hand-over itself is one turn of the loop, as the listing job's
    // done callback is.
    QTimer::singleShot(0, [&] {
        fill();
        tree.viewport()->update();
    });
    lastTurn = clock.nsecsElapsed();
    QElapsedTimer limit;
    limit.start();
    while ((!painted || limit.elapsed() < f.shownMs + 200) && limit.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    tree.viewport()->removeEventFilter(&watch);
    return f;
}

std::vector<DirRecord> FileRecords(int count)
{
    std::vector<DirRecord> records(static_cast<std::size_t>(count));
    std::mt19937 shuffle(7);
    std::vector<int> order(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        order[static_cast<std::size_t>(i)] = i;
    std::shuffle(order.begin(), order.end(), shuffle);
    for (int i = 0; i < count; ++i) {
        DirRecord& r = records[static_cast<std::size_t>(i)];
        std::memset(&r, 0, sizeof r);
        const QByteArray name = QByteArray::number(order[static_cast<std::size_t>(i)]).rightJustified(8, 'F');
        std::memcpy(r.name, name.constData(), 8);
        std::memcpy(r.extension, "DAT", 3);
        r.attributes = DirRecord::kFile;
    }
    return records;
}

// start: where "listing to rows shown" begins for this tree.
void Row(Table& table, const QString& what, const QString& start, long idleKiB, long shownKiB, const Figures& first,
         const Figures& again)
{
    table.Add(what + QStringLiteral(": memory above idle"),
              QStringLiteral("%1 MB").arg(Fixed((shownKiB - idleKiB) / 1024.0, 1)),
              QStringLiteral("resident memory with the rows shown, minus before the listing"));
    table.Add(what + QStringLiteral(": longest busy stretch"), QStringLiteral("%1 ms").arg(Fixed(first.busiestMs, 1)),
              QStringLiteral("the window's thread while the tree fills; %1 ms when the node is closed and opened again")
                  .arg(Fixed(again.busiestMs, 1)));
    table.Add(what + QStringLiteral(": listing to rows shown"), QStringLiteral("%1 ms").arg(Fixed(first.shownMs, 1)),
              QStringLiteral("%1 to the first paint with every row in; %2 ms opened again")
                  .arg(start, Fixed(again.shownMs, 1)));
}

void BenchTerminal(Trees& trees, int count, Table& table)
{
    gui::TerminalTreeView& tree = trees.terminal;
    tree.BuildTerminalTree();
    QTreeWidgetItem* disk = tree.DiskCNode();
    disk->setExpanded(true);
    const std::vector<DirRecord> records = FileRecords(count);
    QCoreApplication::processEvents();
    const long idle = IdleResidentKiB();
    // The listing job makes the rows on the session's thread; the window's
    // thread gets them when the job is done.
    std::shared_ptr<gui::TerminalTreeView::ListingRows> rows;
    QElapsedTimer making;
    making.start();
    std::thread session([&] { rows = gui::TerminalTreeView::MakeListingRows(records, false); });
    session.join();
    const double madeMs = making.nsecsElapsed() / 1e6;
    const Figures first = Measure(
        tree, [&] { tree.ApplyRows(tree.DiskCNode(), *rows); },
        [&] { return tree.DiskCNode()->childCount() == count; });
    const long shown = ResidentKiB();
    const Figures again = Measure(
        tree,
        [&] {
            tree.DiskCNode()->setExpanded(false);
            tree.DiskCNode()->setExpanded(true);
        },
        [] { return true; });
    Row(table, QStringLiteral("Terminal tree, %1 records").arg(count), QStringLiteral("hand-over of the records"), idle,
        shown, first, again);
    table.Add(
        QStringLiteral("Terminal tree, %1 records: last byte to rows shown").arg(count),
        QStringLiteral("%1 ms").arg(Fixed(madeMs + first.shownMs, 1)),
        QStringLiteral("the rows made and sorted on the session's thread (%1 ms), then shown").arg(Fixed(madeMs, 1)));
}

void BenchPc(Trees& trees, int count, Table& table)
{
    QTemporaryDir dir;
    for (int i = 0; i < count; ++i) {
        QFile file(dir.filePath(QStringLiteral("f%1.dat").arg(i, 6, 10, QLatin1Char('0'))));
        file.open(QIODevice::WriteOnly);
    }
    gui::PcTreeView& tree = trees.pc;
    tree.BuildPcTree();
    // The folder's parent listed from its drive down as clicks would; the
    // folder itself not yet.
    const QString path = QDir(dir.path()).canonicalPath();
    const QString name = QFileInfo(path).fileName();
    if (!tree.OpenPcPath(QFileInfo(path).path()))
        std::fprintf(stderr, "no PC tree node for %s\n", qPrintable(path));
    QElapsedTimer limit;
    limit.start();
    while (tree.Listing() && limit.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QTreeWidgetItem* node = nullptr;
    for (int i = 0; tree.currentItem() && i < tree.currentItem()->childCount(); ++i) {
        if (tree.currentItem()->child(i)->text(0) == name)
            node = tree.currentItem()->child(i);
    }
    if (!node) {
        table.Fail(QStringLiteral("PC tree, %1 files").arg(count), QStringLiteral("the folder has no node"));
        return;
    }
    node->setExpanded(true);
    QCoreApplication::processEvents();
    const long idle = IdleResidentKiB();
    const Figures first = Measure(
        tree, [&] { tree.Relist(node); }, [&] { return node->childCount() == count; });
    const long shown = ResidentKiB();
    const Figures again = Measure(
        tree,
        [&] {
            node->setExpanded(false);
            node->setExpanded(true);
        },
        [] { return true; });
    Row(table, QStringLiteral("PC tree, %1 files").arg(count),
        QStringLiteral("the click (the folder's read starts on its own thread)"), idle, shown, first, again);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Table table;
    {
        Trees trees;
        for (int count : {2000, 32767})
            BenchTerminal(trees, count, table);
    }
    {
        Trees trees;
        for (int count : {2000, 30000})
            BenchPc(trees, count, table);
    }
    table.Print();
    return 0;
}
