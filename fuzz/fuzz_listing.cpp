// Arbitrary listings from the terminal: the reply data cut into 28-byte
// records as the link does, every field read, each name put through the check
// that keeps names from the terminal inside the chosen PC folder, and the
// records shown in the terminal tree, under a folder and as the root's disks.

#include "base/AppContext.h"
#include "base/AppSettings.h"
#include "base/Clock.h"
#include "base/Companion.h"
#include "fuzz/QuietPrompts.h"
#include "gui/frame/SessionRunner.h"
#include "gui/remote/DragState.h"
#include "gui/remote/NodePictures.h"
#include "gui/remote/TerminalTreeView.h"
#include "gui/remote/TransferList.h"
#include "link/LinkTypes.h"
#include "ops/LinkSession.h"
#include "ops/transfer/TerminalNames.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

using namespace quendrel;

namespace {

// A name that passed the check must name a file directly inside the folder.
void CheckStaysInside(const QString& folder, const QString& name)
{
    QString reason;
    const std::optional<QString> path = PcPathInFolder(folder, name, &reason);
    if (!path) {
        if (reason.isEmpty() || UnsafeNameReason(name).isEmpty())
            __builtin_trap();
        return;
    }
    if (!UnsafeNameReason(name).isEmpty())
        __builtin_trap();
    const QString clean = QDir::cleanPath(*path);
    if (QFileInfo(clean).path() != QDir::cleanPath(folder) || QFileInfo(clean).fileName() != name)
        __builtin_trap();
}

DirRecord FolderRecord(const char* name)
{
    DirRecord r{};
    std::memcpy(r.name, name, std::min<std::size_t>(std::strlen(name), sizeof(r.name)));
    r.attributes = DirRecord::kFolder;
    return r;
}

bool HasControlCharacter(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return u < 0x20 || (u >= 0x7f && u <= 0x9f);
    });
}

// The terminal tree of a remote-mode window, alone, made once: nothing here
// talks to a terminal, so the session never connects.
struct LoneTerminalTree {
    AppSettings settings;
    CompanionValues companion;
    fuzz::QuietPrompts prompts;
    AppContext context{settings, companion, prompts, SystemClock::Instance()};
    LinkSession session{context};
    gui::SessionRunner runner{session};
    QWidget window;
    gui::TransferList transfers;
    gui::DragState drag;
    gui::TreeCommands commands{&window};
    gui::TerminalTreeView tree{{runner, session, settings, transfers, drag, commands}, &window};
};

LoneTerminalTree& Tree()
{
    static int argc = 1;
    static char name[] = "fuzz_listing";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    (void)app;
    static auto* lone = new LoneTerminalTree;
    return *lone;
}

// What the tree shows of records under a folder: its folders and files, each
// by the name the terminal sent, in the terminal's order of names, every path
// built from that name, control characters never on screen.
void CheckFolderRows(gui::TerminalTreeView& tree, QTreeWidgetItem* folder, const std::vector<DirRecord>& records)
{
    QStringList expected;
    for (const DirRecord& r : records) {
        if (r.attributes == DirRecord::kFolder)
            expected << r.Name();
        else if (r.attributes == DirRecord::kFile)
            expected << r.JoinedName();
    }
    if (folder->childCount() != expected.size())
        __builtin_trap();
    QStringList shown;
    const QString folderPath = tree.TerminalPathOf(folder) + QLatin1Char('\\');
    for (int i = 0; i < folder->childCount(); ++i) {
        QTreeWidgetItem* row = folder->child(i);
        const QString name = gui::TerminalTreeView::TerminalName(row);
        shown << name;
        if (row->text(0) != VisibleText(name) || HasControlCharacter(row->text(0)))
            __builtin_trap();
        if (tree.TerminalPathOf(row) != folderPath + name)
            __builtin_trap();
        const int image = gui::NodeImageOf(row);
        if (image != gui::kImageFolder && image != gui::kImageFile)
            __builtin_trap();
        // A folder shows an expand button until it is listed: one placeholder.
        if ((image == gui::kImageFolder) != (row->childCount() == 1))
            __builtin_trap();
        if (i > 0 && QString::compare(folder->child(i - 1)->text(0), row->text(0), Qt::CaseInsensitive) > 0)
            __builtin_trap();
    }
    std::sort(expected.begin(), expected.end());
    std::sort(shown.begin(), shown.end());
    if (shown != expected)
        __builtin_trap();
}

void FeedTree(const std::vector<DirRecord>& records)
{
    LoneTerminalTree& lone = Tree();
    gui::TerminalTreeView& tree = lone.tree;
    tree.BuildTerminalTree();
    QTreeWidgetItem* disk = tree.DiskCNode();
    tree.ApplyListing(disk, {FolderRecord("DATA")});
    QTreeWidgetItem* folder = disk ? disk->child(0) : nullptr;
    if (!folder)
        __builtin_trap();
    tree.ApplyListing(folder, records);
    CheckFolderRows(tree, folder, records);

    // The same records as the root's listing: its disks, folders and files
    // show there, and C:\ is the disk the terminal reported under that name
    // (the node a format or a receive lists again), or none.
    const auto shown = static_cast<int>(std::count_if(records.begin(), records.end(), [](const DirRecord& r) {
        return r.attributes == DirRecord::kDisk || r.attributes == DirRecord::kFolder ||
               r.attributes == DirRecord::kFile;
    }));
    tree.ApplyListing(tree.RootNode(), records);
    if (tree.RootNode()->childCount() != shown)
        __builtin_trap();
    if (QTreeWidgetItem* c = tree.DiskCNode()) {
        if (c->parent() != tree.RootNode() || gui::TerminalTreeView::TerminalName(c) != QLatin1String("C:\\"))
            __builtin_trap();
    }
}

} // namespace

// The font library keeps a cache it never frees; a leak of this program's
// own is still reported.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The record count is rounded up and the last record filled with zeros,
    // exactly as the listing request leaves its reply.
    const std::size_t count = (size + sizeof(DirRecord) - 1) / sizeof(DirRecord);
    std::vector<DirRecord> records(count);
    if (count == 0)
        return 0;
    std::memset(records.data(), 0, count * sizeof(DirRecord));
    std::memcpy(records.data(), data, size);

    const QString folder = QStringLiteral("/home/user/Data");
    for (const DirRecord& r : records) {
        const QString joined = r.JoinedName();
        if (r.Name().size() > 8 || r.Extension().size() > 3 ||
            joined.size() != r.Name().size() + 1 + r.Extension().size())
            __builtin_trap();
        (void)r.Size();
        (void)r.Time();
        (void)r.Date();
        CheckStaysInside(folder, joined);
        CheckStaysInside(folder, r.Name());
        CheckStaysInside(folder, TerminalFileNamePart(QStringLiteral("C:\\Data\\") + joined));
    }
    FeedTree(records);
    return 0;
}
