// The terminal tree driven with the mouse and the keys against the simulated
// terminal: what a listing shows, the root by firmware level, marking files
// with clicks, the context menu's enabling, and what the accessibility
// interface finds.

#include "TerminalTreeFixture.h"

#include "base/AppSettings.h"
#include "gui/frame/MainFrame.h"
#include "gui/frame/SessionRunner.h"
#include "gui/remote/NodePictures.h"
#include "gui/remote/RemoteFrame.h"
#include "gui/remote/TransferList.h"
#include "link/LinkVocabulary.h"
#include "support/SimTerminalFiles.h"

#include <QAccessible>
#include <QDir>
#include <QToolTip>

#include <cstring>
#include <functional>
#include <future>
#include <map>

namespace quendrel::test {
namespace {

using namespace quendrel::gui;

// Builds one raw directory record as the terminal would send it. The name is cut at 8 characters
// and the extension at 3; what they do not fill stays zero from the initialiser. A full field such
// as "LONGNAME" or "TXT" is copied without a terminating zero, so a reader has to go by the
// field's length.
DirRecord Record(const char* name, const char* ext, std::uint8_t attributes)
{
    DirRecord r{};
    std::memcpy(r.name, name, std::min<std::size_t>(8, std::strlen(name)));
    std::memcpy(r.extension, ext, std::min<std::size_t>(3, std::strlen(ext)));
    r.attributes = attributes;
    return r;
}

// A configuration whose terminal reports these records for one folder, on top of the files that
// folder really holds. It can give attributes and names that cannot be made as files on the host.
// The key is the folder's terminal path without a trailing backslash, as in C:\DATA.
sim::TerminalConfig WithExtraRecords(const QString& folder, std::vector<DirRecord> records)
{
    sim::TerminalConfig config;
    config.extraRecords = std::make_shared<const std::map<QString, std::vector<DirRecord>>>(
        std::map<QString, std::vector<DirRecord>>{{folder, std::move(records)}});
    return config;
}

class TerminalTreeTest : public TerminalTreeFixture {};

// Nothing may be clicked before the exchange count is read: Open() alone has to leave it at 0, and
// the first click on a disk would already ask for a listing.
TEST_F(TerminalTreeTest, StartsWithTheFixedDisksAndAsksTheTerminalNothing)
{
    TerminalTreeView& tree = Open();
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    QTreeWidgetItem* root = tree.RootNode();
    EXPECT_EQ(root->text(0), QStringLiteral("PDT"));
    EXPECT_EQ(NodeImageOf(root), kImageTerminal);
    EXPECT_EQ(Texts(root), (QStringList{QStringLiteral("C:\\"), QStringLiteral("D:\\")}));
    for (QTreeWidgetItem* disk : {tree.DiskCNode(), tree.DiskDNode()}) {
        EXPECT_EQ(NodeImageOf(disk), kImageHardDisk);
        // The placeholder gives a disk its expand button before it is listed.
        ASSERT_EQ(disk->childCount(), 1);
        EXPECT_EQ(disk->child(0)->text(0), QString());
        // A disk's placeholder carries another picture than the one in an unlisted folder, which
        // has kImageTerminal.
        EXPECT_EQ(NodeImageOf(disk->child(0)), kImageComputer);
    }
    EXPECT_EQ(terminal_->Stats().exchangesDone, 0);
    // The root stands for the terminal itself and has no path on it, so the answer is empty and
    // not "PDT".
    EXPECT_EQ(tree.TerminalPathOf(root), QString());
}

// Each record tests one rule of the listing. A file always gets its dot, so "BARE" with no
// extension shows as "BARE.", while the folder record "SUB" shows without one. "NAME" with "TX"
// becomes "NAME.TX", with no padding for the short parts. Only 0x20 and 0x10 make a node here;
// 0x21 is left out although it contains the 0x20 bit, so the attribute is not tested bit by bit.
TEST_F(TerminalTreeTest, AListingShowsDisksFoldersAndFilesButNoOtherAttributes)
{
    // What the disk folder holds, and what real files cannot give.
    TerminalTreeView& tree = Open(
        WithExtraRecords(QStringLiteral("C:\\DATA"),
                         {Record("RDONLY", "TXT", 0x21), Record("ARCHIVE", "", 0x30), Record("VOLUME", "", 0x08),
                          Record("C:\\", "", 0x00), Record("NAME", "TX", 0x20), Record("BARE", "", 0x20),
                          Record("LONGNAME", "TXT", 0x20), Record("ESC\x1b", "TXT", 0x20), Record("SUB", "", 0x10)}));
    // The file can only be written once Open() has started the terminal, and must be there before
    // the clicks below list the folder. It shows that real files and extra records end up in one
    // sorted listing.
    WriteTerminalFile(*terminal_, QStringLiteral("C:\\DATA\\SALES.TXT"), "12345");
    QTreeWidgetItem* data = OpenFolderOfC(QStringLiteral("DATA"));
    ASSERT_NE(data, nullptr);

    // Sorted by text; 0x21, 0x30 and 0x08 are left out, and so is a disk
    // inside a folder: C:\ stays the disk under the root.
    EXPECT_EQ(Texts(data),
              (QStringList{QStringLiteral("BARE."), QStringLiteral("ESC\\x1b.TXT"), QStringLiteral("LONGNAME.TXT"),
                           QStringLiteral("NAME.TX"), QStringLiteral("SALES.TXT"), QStringLiteral("SUB")}));
    EXPECT_EQ(tree.DiskCNode(), data->parent());
    QTreeWidgetItem* sub = Child(data, QStringLiteral("SUB"));
    EXPECT_EQ(NodeImageOf(sub), kImageFolder);
    // A folder just found has not been listed itself; its single child is the placeholder that
    // gives it an expand button. The file below has none.
    ASSERT_EQ(sub->childCount(), 1);
    EXPECT_EQ(NodeImageOf(sub->child(0)), kImageTerminal);
    QTreeWidgetItem* sales = Child(data, QStringLiteral("SALES.TXT"));
    EXPECT_EQ(NodeImageOf(sales), kImageFile);
    EXPECT_EQ(sales->childCount(), 0);
    EXPECT_EQ(tree.TerminalPathOf(sales), QStringLiteral("C:\\DATA\\SALES.TXT"));
    EXPECT_EQ(tree.TerminalPathOf(sub), QStringLiteral("C:\\DATA\\SUB"));
    // The name is shown with its control character visible; its path keeps it.
    EXPECT_EQ(tree.TerminalPathOf(Child(data, QStringLiteral("ESC\\x1b.TXT"))),
              QStringLiteral("C:\\DATA\\ESC\x1b.TXT"));
    // Nothing of it is a message: a listing is shown, never announced.
    EXPECT_TRUE(scripted_.MessageIds().empty());
}

TEST_F(TerminalTreeTest, ACountOf32768OrMoreShowsNothing)
{
    // 32768 is the first count that does not fit: the largest signed 16-bit number is 32767, and
    // one more reads back as -32768.
    std::vector<DirRecord> many(32768, Record("F", "TXT", 0x20));
    TerminalTreeView& tree = Open(WithExtraRecords(QStringLiteral("C:\\BIG"), std::move(many)));
    QDir().mkpath(terminal_->HostPath(QStringLiteral("C:\\BIG")));
    WriteTerminalFile(*terminal_, QStringLiteral("C:\\SMALL\\ONE.TXT"), "1");
    Click(tree.DiskCNode());
    QTreeWidgetItem* small = Child(tree.DiskCNode(), QStringLiteral("SMALL"));
    Click(small);
    // SMALL is listed first to show that listings work with this configuration, so that an empty
    // BIG can be put down to its count.
    EXPECT_EQ(Texts(small), QStringList{QStringLiteral("ONE.TXT")});

    QTreeWidgetItem* big = Child(tree.DiskCNode(), QStringLiteral("BIG"));
    ASSERT_NE(big, nullptr);
    Click(big);
    // The count travels as a signed 16-bit number: 32768 is negative.
    EXPECT_EQ(big->childCount(), 0);
    EXPECT_TRUE(scripted_.MessageIds().empty());
}

// The same node is clicked three times while the host folder changes beneath it: one file, then
// two, then no folder at all. Each click must ask the terminal again and not show what it already
// has.
TEST_F(TerminalTreeTest, AClickListsAgainAndAFolderTheTerminalNoLongerHasEndsEmpty)
{
    Open();
    WriteTerminalFile(*terminal_, QStringLiteral("C:\\DATA\\OLD\\A.TXT"), "a");
    QTreeWidgetItem* data = OpenFolderOfC(QStringLiteral("DATA"));
    QTreeWidgetItem* old = Child(data, QStringLiteral("OLD"));
    ASSERT_NE(old, nullptr);
    Click(old);
    EXPECT_EQ(Texts(old), QStringList{QStringLiteral("A.TXT")});
    // Opened by hand so that the next listing has an expanded state to keep; replacing the
    // children must not close the folder.
    old->setExpanded(true);

    // A file arrives behind the tree's back: the next click on its folder shows it.
    WriteTerminalFile(*terminal_, QStringLiteral("C:\\DATA\\OLD\\B.TXT"), "b");
    Click(old);
    EXPECT_EQ(Texts(old), (QStringList{QStringLiteral("A.TXT"), QStringLiteral("B.TXT")}));
    EXPECT_TRUE(old->isExpanded());

    // The folder goes from the host's disk only. The tree still has its node, which is what the
    // next click needs.
    ASSERT_TRUE(QDir(terminal_->HostPath(QStringLiteral("C:\\DATA\\OLD"))).removeRecursively());
    Click(old);
    EXPECT_EQ(old->childCount(), 0);
    EXPECT_TRUE(scripted_.MessageIds().empty());
    // The terminal was really asked for the missing folder. The empty node is its answer and not a
    // click that was ignored, and no message was shown for it.
    EXPECT_EQ(terminal_->Stats().lastRequestText, QStringLiteral("C:\\DATA\\OLD"));
}

// The session is held busy by a job that waits for the test. The click in between is sent with
// QTest directly, since Click() ends in Settle(), which would wait for a job that only this same
// thread can release and fail after 20 seconds.
TEST_F(TerminalTreeTest, WhileTheSessionWorksTheTreeShowsItIsBusyAndAClickSaysWhy)
{
    TerminalTreeView& tree = Open();
    QTreeWidgetItem* data = OpenFolderOfC(QStringLiteral("DATA"));
    ASSERT_NE(data, nullptr);
    const int listingsBefore = static_cast<int>(terminal_->Stats().requestsByCode.size());
    // The job blocks on this until set_value() below. The future is shared because it is captured
    // by copy in the job's lambda, and a plain std::future can only be moved.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    ASSERT_TRUE(frame_->Runner().Start(QStringLiteral("Passing C:\\DATA\\A.TXT ......"),
                                       [released](LinkSession&) { released.wait(); }));
    // Lets the events posted at the job's start reach the tree before its cursor and description
    // are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(tree.viewport()->cursor().shape(), Qt::BusyCursor);
    EXPECT_TRUE(tree.accessibleDescription().contains(QStringLiteral("Passing C:\\DATA\\A.TXT")))
        << tree.accessibleDescription().toStdString();

    // The click is not carried out, and the pointer says why.
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(data).center());
    QCoreApplication::processEvents();
    EXPECT_TRUE(QToolTip::text().startsWith(QStringLiteral("Busy: Passing"))) << QToolTip::text().toStdString();
    EXPECT_EQ(static_cast<int>(terminal_->Stats().requestsByCode.size()), listingsBefore);

    // The release must come before WaitIdle(), or the job would never end. The events run after it
    // bring the tree the news that the session is idle again.
    release.set_value();
    ASSERT_TRUE(WaitIdle());
    QCoreApplication::processEvents();
    EXPECT_NE(tree.viewport()->cursor().shape(), Qt::BusyCursor);
    EXPECT_TRUE(tree.accessibleDescription().isEmpty());
    // The tool tip belongs to the whole application, so it is taken down here and does not stay up
    // for a later test.
    QToolTip::hideText();
}

// Both levels get the same click on the root and are asked for the disk information. They differ
// in what follows: 200 stops there and keeps the fixed disks, 201 goes on to list the root and
// replaces them.
TEST_F(TerminalTreeTest, TheRootListsTheDisksFromLevel201Only)
{
    for (const int level : {200, 201}) {
        SCOPED_TRACE(level);
        sim::TerminalConfig config;
        config.firmwareLevel = level;
        TerminalTreeView& tree = Open(config);
        QTreeWidgetItem* fixedC = tree.DiskCNode();
        // A node made anew may sit at the old one's address: the old one is
        // told by a mark instead.
        constexpr int kFixedMarkRole = Qt::UserRole + 50;
        // The mark lives in the node's own data, so a newly made node answers this role with an
        // invalid QVariant even at the same address.
        fixedC->setData(0, kFixedMarkRole, true);
        Click(tree.RootNode());
        const sim::TerminalStats stats = terminal_->Stats();
        // The map is keyed by request code, so count() tells whether such a request was made, not
        // how many there were.
        EXPECT_EQ(stats.requestsByCode.count(kRequestDiskInfo), 1U);
        EXPECT_EQ(Texts(tree.RootNode()), (QStringList{QStringLiteral("C:\\"), QStringLiteral("D:\\")}));
        if (level == 200) {
            // The fixed disks stay, with their placeholders; nothing is listed.
            EXPECT_EQ(stats.requestsByCode.count(kRequestList), 0U);
            EXPECT_EQ(tree.DiskCNode(), fixedC);
        } else {
            // The root is listed under its own text: "PDT" is what the terminal receives in place
            // of a path.
            EXPECT_EQ(stats.lastRequestText, QStringLiteral("PDT"));
            EXPECT_FALSE(tree.DiskCNode()->data(0, kFixedMarkRole).isValid());
            EXPECT_EQ(tree.DiskCNode()->text(0), QStringLiteral("C:\\"));
            EXPECT_EQ(tree.DiskDNode(), Child(tree.RootNode(), QStringLiteral("D:\\")));
        }
        // The test framework calls TearDown() only once, after the body, which serves the round
        // for 201. The round for 200 has to clear its frame and terminal itself before Open()
        // makes new ones. No node or tree reference may be kept from one round to the next.
        if (level == 200)
            TearDown();
    }
}

// A placeholder is no file or folder, so a click on it has nothing to list. The number of list
// requests is compared before and after, since the nodes alone could look the same after a new
// listing.
TEST_F(TerminalTreeTest, AClickOnAFoldersPlaceholderListsNothing)
{
    TerminalTreeView& tree = Open();
    WriteTerminalFile(*terminal_, QStringLiteral("C:\\DATA\\A.TXT"), "a");
    Click(tree.DiskCNode());
    // "*" opens every folder below, listed or not: DATA shows its placeholder.
    Press(Qt::Key_Asterisk);
    QTreeWidgetItem* data = Child(tree.DiskCNode(), QStringLiteral("DATA"));
    ASSERT_NE(data, nullptr);
    // These are conditions for the click and not its result: DATA must be open and still unlisted,
    // or its first child would not be a placeholder on show.
    ASSERT_TRUE(data->isExpanded());
    ASSERT_EQ(data->childCount(), 1);
    QTreeWidgetItem* placeholder = data->child(0);
    ASSERT_EQ(NodeImageOf(placeholder), kImageTerminal);

    const int lists = terminal_->Stats().requestsByCode.at(kRequestList);
    Click(placeholder);
    // The root is not listed again: C:\ keeps its listing, nothing is asked.
    EXPECT_EQ(terminal_->Stats().requestsByCode.at(kRequestList), lists);
    EXPECT_TRUE(Texts(tree.DiskCNode()).contains(QStringLiteral("DATA")));
    EXPECT_EQ(Texts(tree.RootNode()), (QStringList{QStringLiteral("C:\\"), QStringLiteral("D:\\")}));
}

TEST_F(TerminalTreeTest, CtrlClickMarksThreeFilesAndAPlainClickEmptiesTheList)
{
    TerminalTreeView& tree = Open();
    for (const char* name : {"A.TXT", "B.TXT", "C.TXT"})
        WriteTerminalFile(*terminal_, QStringLiteral("C:\\DATA\\") + QLatin1String(name), "x");
    // Set before the files are marked, because the mode checked below is already stored in the
    // entry when the click makes it.
    settings_.deleteAfterReceive = 1;
    QTreeWidgetItem* data = OpenFolderOfC(QStringLiteral("DATA"));
    TransferList& list = frame_->Remote()->Transfers();
    std::vector<QTreeWidgetItem*> files;
    for (const char* name : {"A.TXT", "B.TXT", "C.TXT"})
        files.push_back(Child(data, QLatin1String(name)));

    // The list keeps the order of the clicks. The three paths come out as A, B, C because they are
    // clicked that way.
    for (QTreeWidgetItem* file : files)
        Click(file, Qt::ControlModifier);
    EXPECT_EQ(list.FullPaths(), (QStringList{QStringLiteral("C:\\DATA\\A.TXT"), QStringLiteral("C:\\DATA\\B.TXT"),
                                             QStringLiteral("C:\\DATA\\C.TXT")}));
    EXPECT_EQ(list.ListSide(), kTerminalSide);
    // With "Delete File" on, a file dragged to the PC is moved.
    EXPECT_EQ(list.Entries().front().mode, kMoveMode);
    // The entry's folder path ends in a backslash, unlike the path the tree gives for a folder
    // node.
    EXPECT_EQ(list.Entries().front().folderPath, QStringLiteral("C:\\DATA\\"));
    for (QTreeWidgetItem* file : files)
        EXPECT_TRUE(tree.IsHighlighted(file)) << file->text(0).toStdString();
    // Marking a file arms a drag; the Ctrl+click on a disk below takes this back to 0 while the
    // three entries stay.
    EXPECT_EQ(frame_->Remote()->Drag().dragging, 1);

    // A Ctrl+click on a folder lists it and leaves only the marks highlighted.
    Click(tree.DiskDNode(), Qt::ControlModifier);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_FALSE(tree.IsHighlighted(tree.DiskDNode()));
    EXPECT_EQ(frame_->Remote()->Drag().dragging, 0);

    // A plain click anywhere empties the list and takes the marks' highlight off.
    Click(data);
    EXPECT_TRUE(list.IsEmpty());
    // The click on DATA has listed it again and may have replaced its nodes, so the files are
    // looked up anew here. The pointers in files must not be used after that click.
    for (QTreeWidgetItem* file : Tree().findItems(QStringLiteral("*.TXT"), Qt::MatchWildcard | Qt::MatchRecursive))
        EXPECT_FALSE(tree.IsHighlighted(file));
    EXPECT_TRUE(tree.IsHighlighted(data));
}

// One row of the menu test: node is a key of the nodes map, and enabled gives the expected state
// by the menu item's text.
struct FlagCase {
    const char* node;
    std::map<QString, bool> enabled;
};

// The test runs in one sequence on one frame: first the state of each menu before anything was cut
// or copied, then the Cut and Copy keys and items, and last a paste. The table has to come first,
// as Paste would be enabled on disks and folders after a Copy.
TEST_F(TerminalTreeTest, TheContextMenuIsEnabledByTheNodeRightClicked)
{
    TerminalTreeView& tree = Open();
    WriteTerminalFile(*terminal_, QStringLiteral("C:\\DATA\\A.TXT"), "x");
    QTreeWidgetItem* data = OpenFolderOfC(QStringLiteral("DATA"));
    const std::map<QString, QTreeWidgetItem*> nodes = {{QStringLiteral("root"), tree.RootNode()},
                                                       {QStringLiteral("disk"), tree.DiskCNode()},
                                                       {QStringLiteral("folder"), data},
                                                       {QStringLiteral("file"), Child(data, QStringLiteral("A.TXT"))},
                                                       {QStringLiteral("placeholder"), tree.DiskDNode()->child(0)}};
    // Paste is off in every row because nothing is ready to be pasted yet. Cut, Copy and Delete
    // are for files alone, Format for a disk alone, and Properties for anything that has a path on
    // the terminal.
    const FlagCase cases[] = {
        {"disk",
         {{"Cut", false},
          {"Copy", false},
          {"Delete", false},
          {"Paste", false},
          {"Format", true},
          {"Properties", true}}},
        {"folder",
         {{"Cut", false},
          {"Copy", false},
          {"Delete", false},
          {"Paste", false},
          {"Format", false},
          {"Properties", true}}},
        {"file",
         {{"Cut", true}, {"Copy", true}, {"Delete", true}, {"Paste", false}, {"Format", false}, {"Properties", true}}},
        {"root",
         {{"Cut", false},
          {"Copy", false},
          {"Delete", false},
          {"Paste", false},
          {"Format", false},
          {"Properties", false}}},
        {"placeholder",
         {{"Cut", false},
          {"Copy", false},
          {"Delete", false},
          {"Paste", false},
          {"Format", false},
          {"Properties", false}}},
    };
    for (const FlagCase& c : cases) {
        SCOPED_TRACE(c.node);
        QTreeWidgetItem* node = nodes.at(QLatin1String(c.node));
        QMenu* menu = RightClick(node);
        ASSERT_NE(menu, nullptr);
        for (const auto& [text, enabled] : c.enabled)
            EXPECT_EQ(Item(menu, text)->isEnabled(), enabled) << text.toStdString();
        // A right click also moves the current item, so the menu's commands and the highlighted
        // row refer to the same node.
        EXPECT_EQ(tree.ContextNode(), node);
        EXPECT_EQ(tree.currentItem(), node);
        // RightClick() returns whichever popup is active, so each menu is closed before the next
        // node is clicked.
        menu->close();
    }

    // Ctrl+X is Cut and Ctrl+C Copy, for the tree clicked last.
    RightClick(nodes.at(QStringLiteral("file")))->close();
    // The right click before this put the file in the transfer list, which gives the shortcut
    // something to cut. The keys go to the tree, so it takes the focus back after the menu.
    tree.setFocus();
    QTest::keyClick(&tree, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(frame_->Remote()->Transfers().Entries().front().mode, kMoveMode);
    EXPECT_EQ(frame_->Remote()->Transfers().PasteReady(), 1);
    // After Copy, Paste is enabled on disks and folders, even once the list is
    // empty again.
    Choose(RightClick(nodes.at(QStringLiteral("file"))), QStringLiteral("Copy"));
    EXPECT_EQ(frame_->Remote()->Transfers().Entries().front().mode, kCopyMode);
    EXPECT_EQ(frame_->Remote()->Transfers().PasteReady(), 1);
    // The plain click empties the transfer list but leaves the paste ready. It also lists DATA
    // again, so the file's pointer in nodes is not to be used from here on.
    Click(data);
    QMenu* menu = RightClick(data);
    EXPECT_TRUE(Item(menu, QStringLiteral("Paste"))->isEnabled());
    // Pasting terminal files into the terminal moves nothing and ends the paste.
    Choose(menu, QStringLiteral("Paste"));
    EXPECT_EQ(frame_->Remote()->Transfers().PasteReady(), 0);
    EXPECT_TRUE(tree.IsHighlighted(data));
}

// With one file marked, a right click elsewhere starts over with the file under the pointer. With
// two or more, the marks are taken as a selection the menu is meant for, and the right-clicked
// file is not added to it.
TEST_F(TerminalTreeTest, ARightClickedFileReplacesOneMarkButKeepsTwo)
{
    TerminalTreeView& tree = Open();
    for (const char* name : {"A.TXT", "B.TXT", "C.TXT"})
        WriteTerminalFile(*terminal_, QStringLiteral("C:\\DATA\\") + QLatin1String(name), "x");
    QTreeWidgetItem* data = OpenFolderOfC(QStringLiteral("DATA"));
    TransferList& list = frame_->Remote()->Transfers();
    QTreeWidgetItem* a = Child(data, QStringLiteral("A.TXT"));
    QTreeWidgetItem* b = Child(data, QStringLiteral("B.TXT"));
    QTreeWidgetItem* c = Child(data, QStringLiteral("C.TXT"));

    Click(a);
    RightClick(b)->close();
    EXPECT_EQ(list.FullPaths(), QStringList{QStringLiteral("C:\\DATA\\B.TXT")});
    EXPECT_EQ(list.Entries().front().mode, kCopyMode);
    EXPECT_FALSE(tree.IsHighlighted(a));

    // B is already in the list from the right click, so A becomes the second entry. The order is
    // B, A, which the next check relies on.
    Click(a, Qt::ControlModifier);
    ASSERT_EQ(list.Count(), 2);
    QMenu* menu = RightClick(c);
    EXPECT_EQ(list.FullPaths(), (QStringList{QStringLiteral("C:\\DATA\\B.TXT"), QStringLiteral("C:\\DATA\\A.TXT")}));
    EXPECT_TRUE(Item(menu, QStringLiteral("Delete"))->isEnabled());
    // C is highlighted as the node under the menu although it is not in the list: highlight and
    // transfer list are not the same set.
    EXPECT_TRUE(tree.IsHighlighted(a) && tree.IsHighlighted(b) && tree.IsHighlighted(c));
    menu->close();

    // Two PC files marked are not this tree's marks: the right-clicked
    // terminal file replaces them, so Copy and Delete act on it.
    QTreeWidget pcTree;
    // Both nodes belong to pcTree, which deletes them at the end of the test. By then the list has
    // been replaced by the terminal's C.TXT.
    auto* pcA = new QTreeWidgetItem(&pcTree, {QStringLiteral("A.TXT")});
    auto* pcB = new QTreeWidgetItem(&pcTree, {QStringLiteral("B.TXT")});
    list.AddToTransferList(pcA, kCopyMode, QStringLiteral("/pc/"), QStringLiteral("/pc/A.TXT"), kPcSide);
    list.AddToTransferList(pcB, kCopyMode, QStringLiteral("/pc/"), QStringLiteral("/pc/B.TXT"), kPcSide);
    // Two and not four: the list held B and A of the terminal, and adding a file of the other side
    // dropped them. A list never mixes the two sides here.
    ASSERT_EQ(list.Count(), 2);
    Choose(RightClick(c), QStringLiteral("Copy"));
    EXPECT_EQ(list.ListSide(), kTerminalSide);
    EXPECT_EQ(list.FullPaths(), QStringList{QStringLiteral("C:\\DATA\\C.TXT")});
    EXPECT_EQ(list.PasteReady(), 1);
}

// Every name the accessibility interface gives below iface.
void CollectNames(QAccessibleInterface* iface, QStringList& names, int depth = 0)
{
    // An interface may return null for a child. The depth limit bounds the recursion: iface itself
    // is depth 0, and names more than eight levels below it are not collected.
    if (!iface || depth > 8)
        return;
    names << iface->text(QAccessible::Name);
    for (int i = 0; i < iface->childCount(); ++i)
        CollectNames(iface->child(i), names, depth + 1);
}

TEST_F(TerminalTreeTest, EveryNodeAndMenuItemIsFoundByItsText)
{
    TerminalTreeView& tree = Open();
    WriteTerminalFile(*terminal_, QStringLiteral("C:\\DATA\\SALES.TXT"), "x");
    QTreeWidgetItem* data = OpenFolderOfC(QStringLiteral("DATA"));
    // Qt's interface for a tree view gives the rows that are laid out, so nodes in a closed folder
    // would be missing from the names.
    tree.expandAll();
    QStringList names;
    CollectNames(QAccessible::queryAccessibleInterface(&tree), names);
    EXPECT_TRUE(names.contains(QStringLiteral("Terminal")));
    for (QTreeWidgetItem* node : tree.findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive)) {
        // Placeholders have an empty text, such as the one below the unlisted D:\, and there is
        // nothing to find them by.
        if (!node->text(0).isEmpty()) {
            EXPECT_TRUE(names.contains(node->text(0))) << node->text(0).toStdString();
        }
    }

    QMenu* menu = RightClick(Child(data, QStringLiteral("SALES.TXT")));
    ASSERT_NE(menu, nullptr);
    QStringList items;
    // The menu is a window of its own and not a child of the tree, so its names are collected from
    // its own interface while it is open.
    CollectNames(QAccessible::queryAccessibleInterface(menu), items);
    for (const char* text : {"Cut", "Copy", "Delete", "Paste", "Format", "Properties"})
        EXPECT_TRUE(items.contains(QLatin1String(text))) << text;
    menu->close();
}

} // namespace
} // namespace quendrel::test
