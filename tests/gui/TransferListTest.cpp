// What the two remote-mode trees share: the transfer list of marked files, the
// node pictures and the router of their commands, on plain tree widgets.

#include "gui/remote/TransferList.h"
#include "gui/remote/NodePictures.h"
#include "gui/remote/TreeCommands.h"
#include "res/ResourceTexts.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QSignalSpy>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <set>

namespace quendrel::test {
namespace {

using namespace quendrel::gui;

// A tree with one folder of three files.
struct SmallTree {
    QTreeWidget tree;
    QTreeWidgetItem* folder = new QTreeWidgetItem(&tree, {QStringLiteral("DATA")});
    QTreeWidgetItem* a = new QTreeWidgetItem(folder, {QStringLiteral("A.TXT")});
    QTreeWidgetItem* b = new QTreeWidgetItem(folder, {QStringLiteral("B.TXT")});
    QTreeWidgetItem* c = new QTreeWidgetItem(folder, {QStringLiteral("C.TXT")});
};

void Add(TransferList& list, QTreeWidgetItem* node, int side)
{
    list.AddToTransferList(node, kCopyMode, QStringLiteral("C:\\DATA\\"), QStringLiteral("C:\\DATA\\") + node->text(0),
                           side);
}

TEST(TransferList, ListsANodeOnceInTheOrderMarkedAndClearingKeepsSideAndPasteReady)
{
    SmallTree t;
    TransferList list;
    EXPECT_EQ(list.ListSide(), kNoSide);
    Add(list, t.b, kTerminalSide);
    Add(list, t.a, kTerminalSide);
    Add(list, t.b, kTerminalSide);
    EXPECT_EQ(list.FullPaths(), (QStringList{QStringLiteral("C:\\DATA\\B.TXT"), QStringLiteral("C:\\DATA\\A.TXT")}));
    EXPECT_TRUE(list.Holds(t.a));
    EXPECT_FALSE(list.Holds(t.c));
    EXPECT_EQ(list.Entries().front().Node(), t.b);

    list.MarkTransferMode(kMoveMode);
    EXPECT_EQ(list.PasteReady(), 2);
    EXPECT_EQ(list.Entries().back().mode, kMoveMode);
    QSignalSpy changed(&list, &TransferList::changed);
    list.ClearTransferList();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(list.ListSide(), kTerminalSide);
    EXPECT_EQ(list.PasteReady(), 2);
}

TEST(TransferList, HoldsTheFilesOfOneTreeOnly)
{
    SmallTree terminal;
    SmallTree pc;
    TransferList list;
    Add(list, terminal.a, kTerminalSide);
    Add(list, terminal.b, kTerminalSide);
    // A PC file marked now would mix PC and terminal paths: the terminal's go.
    Add(list, pc.c, kPcSide);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Entries().front().Node(), pc.c);
    EXPECT_EQ(list.ListSide(), kPcSide);
}

TEST(TransferList, ANodeThatLeavesItsTreeTakesItsEntryAlong)
{
    SmallTree t;
    TransferList list;
    Add(list, t.a, kTerminalSide);
    Add(list, t.b, kTerminalSide);
    Add(list, t.c, kTerminalSide);
    QSignalSpy changed(&list, &TransferList::changed);
    delete t.b;
    EXPECT_EQ(list.FullPaths(), (QStringList{QStringLiteral("C:\\DATA\\A.TXT"), QStringLiteral("C:\\DATA\\C.TXT")}));
    EXPECT_GE(changed.count(), 1);
    // Listing the folder again replaces every child: no mark is left behind.
    qDeleteAll(t.folder->takeChildren());
    EXPECT_TRUE(list.IsEmpty());
    // A node without a tree is not marked at all.
    QTreeWidgetItem loose({QStringLiteral("X.TXT")});
    Add(list, &loose, kTerminalSide);
    EXPECT_TRUE(list.IsEmpty());
}

TEST(NodePictures, SevenDistinctPicturesOfSixteenPixels)
{
    std::set<QByteArray> seen;
    for (int image = 0; image < kNodeImageCount; ++image) {
        const QPixmap p = NodePixmap(image);
        ASSERT_FALSE(p.isNull()) << image;
        EXPECT_EQ(p.size(), QSize(16, 16));
        const QImage img = p.toImage();
        // Something is drawn, and the corners stay clear for the tree's background.
        EXPECT_NE(img, QImage(16, 16, img.format())) << image;
        EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0) << image;
        seen.insert(QByteArray(reinterpret_cast<const char*>(img.constBits()), img.sizeInBytes()));
        EXPECT_FALSE(NodePicture(image).isNull());
    }
    EXPECT_EQ(seen.size(), 7U);
    EXPECT_TRUE(NodePicture(7).isNull());
    EXPECT_TRUE(NodePixmap(-1).isNull());
    EXPECT_FALSE(SeveralFilesDragPicture().isNull());

    QTreeWidgetItem node;
    EXPECT_EQ(NodeImageOf(&node), -1);
    SetNodeImage(&node, kImageFolder);
    EXPECT_EQ(NodeImageOf(&node), kImageFolder);
    EXPECT_FALSE(node.icon(0).isNull());
}

// A tree that records the commands routed to it.
class RecordingTree : public QWidget, public TreeCommandTarget {
public:
    std::set<int> enabled;
    std::vector<int> ran;
    bool TreeCommandEnabled(int id) const override { return enabled.count(id) != 0; }
    void RunTreeCommand(int id) override { ran.push_back(id); }
};

TEST(TreeCommands, MenuOfTheTreesAndItsChoicesGoToTheTreeClickedLast)
{
    QWidget window;
    TreeCommands commands(&window);
    QStringList texts;
    for (QAction* a : commands.Menu()->actions())
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Cut"), QStringLiteral("Copy"), QStringLiteral("Delete"),
                                  QStringLiteral("Paste"), QStringLiteral("-"), QStringLiteral("Format"),
                                  QStringLiteral("-"), QStringLiteral("Properties")}));

    RecordingTree pc;
    RecordingTree terminal;
    pc.enabled = {32787, 32789};
    terminal.enabled = {32790};
    commands.Execute(32787); // no tree clicked yet: nothing runs
    commands.SetActiveTree(&pc);
    commands.Execute(32787);
    commands.Execute(32790); // disabled in the PC tree
    commands.SetActiveTree(&terminal);
    commands.Execute(32790);
    commands.Action(32789)->trigger(); // disabled in the terminal tree
    EXPECT_EQ(pc.ran, (std::vector<int>{32787}));
    EXPECT_EQ(terminal.ran, (std::vector<int>{32790}));
}

} // namespace
} // namespace quendrel::test
