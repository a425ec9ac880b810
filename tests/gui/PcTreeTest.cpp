// The PC tree on its own, driven by real clicks and keys: what a listed
// folder shows, marking files, the context menu's enabling, and Delete.

#include "base/AppSettings.h"
#include "gui/remote/DragState.h"
#include "gui/remote/NodePictures.h"
#include "gui/remote/PcTreeView.h"
#include "gui/remote/TransferList.h"
#include "gui/remote/TreeCommands.h"
#include "support/ScriptedPrompts.h"
#include "support/SimTerminalFiles.h"

#include "TreeDriver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace quendrel {
namespace {

using gui::PcTreeView;

class PcTree : public ::testing::Test {
protected:
    PcTree()
    {
        host.resize(400, 600);
        tree.resize(400, 600);
        host.show();
    }

    QString File(const QString& name, const QByteArray& content = "x")
    {
        return test::WritePcFile(QDir(dir.path()), name, content);
    }

    QTreeWidgetItem* OpenFolder(const QString& folder) { return test::OpenPcFolder(tree, tree.RootNode(), folder); }

    QTemporaryDir dir;
    test::ScriptedPrompts prompts;
    QWidget host;
    gui::TransferList transfers;
    gui::DragState drag;
    gui::TreeCommands commands{&host};
    PcTreeView tree{{prompts, transfers, drag, commands}, &host};
};

TEST_F(PcTree, AListedFolderShowsItsSubfoldersAndOnlyTheFilesATerminalTakes)
{
    for (const char* name :
         {"report.doc", "PROG.TZP", "data.dat", "verylongname.dat", "pic.Bmp", "a.dat.bak", "A.Dat", "font.sft"})
        File(QString::fromLatin1(name));
    QDir(dir.path()).mkpath(QStringLiteral("PC/inner"));

    QTreeWidgetItem* folder = OpenFolder(dir.path());
    ASSERT_TRUE(folder);
    EXPECT_EQ(test::ChildTexts(folder),
              (QStringList{QStringLiteral("a.dat.bak"), QStringLiteral("data.dat"), QStringLiteral("font.sft"),
                           QStringLiteral("PC"), QStringLiteral("PROG.TZP")}));
    // A folder that was never listed holds a placeholder with its own name.
    QTreeWidgetItem* pc = test::ChildNamed(folder, QStringLiteral("PC"));
    EXPECT_EQ(gui::NodeImageOf(pc), gui::kImageFolder);
    ASSERT_EQ(pc->childCount(), 1);
    EXPECT_EQ(pc->child(0)->text(0), QStringLiteral("PC"));
    EXPECT_EQ(gui::NodeImageOf(pc->child(0)), gui::kImageComputer);
    // Its path starts at the drive, like any other folder's.
    test::ExpandNode(tree, pc);
    test::WaitForListings(tree);
    EXPECT_EQ(tree.PcPathOf(test::ChildNamed(pc, QStringLiteral("inner"))),
              QDir(dir.path()).canonicalPath() + QStringLiteral("/PC/inner"));

    // A file that appeared meanwhile shows after the next click on its folder.
    File(QStringLiteral("LATE.BMP"));
    test::ClickNode(tree, folder);
    test::WaitForListings(tree);
    EXPECT_TRUE(test::ChildNamed(folder, QStringLiteral("LATE.BMP")));

    for (const char* text : {"PC", "PROG.TZP", "data.dat", "LATE.BMP"})
        EXPECT_TRUE(test::AccessibleNodeNamed(tree, QString::fromLatin1(text))) << text;
    EXPECT_TRUE(test::AccessibleNodeNamed(tree, tree.RootNode()->child(0)->text(0)));
}

TEST_F(PcTree, ClicksMarkFilesAndTheMenuFollowsWhatWasRightClicked)
{
    File(QStringLiteral("A.DAT"));
    File(QStringLiteral("B.DAT"));
    QTreeWidgetItem* folder = OpenFolder(dir.path());
    ASSERT_TRUE(folder);
    QTreeWidgetItem* a = test::ChildNamed(folder, QStringLiteral("A.DAT"));
    QTreeWidgetItem* b = test::ChildNamed(folder, QStringLiteral("B.DAT"));

    test::ClickNode(tree, a);
    test::ClickNode(tree, b, Qt::ControlModifier);
    EXPECT_EQ(transfers.FullPaths(), (QStringList{tree.PcPathOf(a), tree.PcPathOf(b)}));
    EXPECT_EQ(transfers.ListSide(), gui::kPcSide);
    // Dragged within the PC, the marked files move.
    EXPECT_EQ(transfers.Entries()[0].mode, gui::kMoveMode);
    EXPECT_EQ(transfers.Entries()[0].folderPath, QDir(dir.path()).canonicalPath() + QLatin1Char('/'));
    EXPECT_TRUE(tree.IsHighlighted(a) && tree.IsHighlighted(b));

    // With two marked, a right click keeps both; Cut, Copy and Delete only.
    test::RightClickNode(tree, a);
    EXPECT_EQ(transfers.Count(), 2);
    for (int id : {32783, 32787, 32789})
        EXPECT_TRUE(commands.Action(id)->isEnabled()) << id;
    for (int id : {32788, 32790, 32820})
        EXPECT_FALSE(commands.Action(id)->isEnabled()) << id;
    commands.Menu()->close();

    // A plain click elsewhere takes every mark off.
    const QPoint empty = test::PointBelowTheRows(tree);
    ASSERT_EQ(tree.itemAt(empty), nullptr);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, empty);
    EXPECT_TRUE(transfers.IsEmpty());
    EXPECT_FALSE(tree.IsHighlighted(a) || tree.IsHighlighted(b));

    // A folder takes a paste once something was copied.
    test::RightClickNode(tree, b);
    test::ChooseMenuItem(*commands.Menu(), 32787);
    EXPECT_EQ(transfers.PasteReady(), 1);
    test::RightClickNode(tree, folder);
    EXPECT_TRUE(commands.Action(32788)->isEnabled());
    EXPECT_FALSE(commands.Action(32783)->isEnabled());
    commands.Menu()->close();
}

TEST_F(PcTree, DeleteAsksFirstAndTakesTheDeletedFilesOutOfTheTree)
{
    const QString a = File(QStringLiteral("A.DAT"));
    const QString b = File(QStringLiteral("B.DAT"));
    QTreeWidgetItem* folder = OpenFolder(dir.path());
    ASSERT_TRUE(folder);

    test::ClickNode(tree, test::ChildNamed(folder, QStringLiteral("A.DAT")));
    test::ClickNode(tree, test::ChildNamed(folder, QStringLiteral("B.DAT")), Qt::ControlModifier);
    prompts.answers = {Answer::No};
    QTest::keyClick(&tree, Qt::Key_Delete);
    EXPECT_TRUE(QFile::exists(a) && QFile::exists(b));
    EXPECT_EQ(folder->childCount(), 2);
    EXPECT_TRUE(prompts.LogLines().isEmpty());

    test::ClickNode(tree, test::ChildNamed(folder, QStringLiteral("A.DAT")));
    test::ClickNode(tree, test::ChildNamed(folder, QStringLiteral("B.DAT")), Qt::ControlModifier);
    prompts.answers = {Answer::Yes};
    QTest::keyClick(&tree, Qt::Key_Delete);
    EXPECT_FALSE(QFile::exists(a) || QFile::exists(b));
    EXPECT_EQ(folder->childCount(), 0);
    EXPECT_EQ(prompts.LogLines(),
              (QStringList{QStringLiteral("Delete %1 OK!!").arg(tree.PcFolderOf(folder) + QStringLiteral("A.DAT")),
                           QStringLiteral("Delete %1 OK!!").arg(tree.PcFolderOf(folder) + QStringLiteral("B.DAT"))}));
    EXPECT_TRUE(transfers.IsEmpty());

    // With nothing of the PC's marked, Delete does nothing at all.
    prompts.Clear();
    QTest::keyClick(&tree, Qt::Key_Delete);
    EXPECT_TRUE(prompts.Events().empty());
}

TEST_F(PcTree, AFolderIsReadAwayFromTheWindowAndItsRowsComeInOneGo)
{
    for (int i = 0; i < 300; ++i)
        File(QStringLiteral("F%1.DAT").arg(i, 3, 10, QLatin1Char('0')));
    QDir(dir.path()).mkpath(QStringLiteral("SUB"));
    QTreeWidgetItem* parent = OpenFolder(QFileInfo(dir.path()).path());
    ASSERT_TRUE(parent);
    QTreeWidgetItem* folder = test::ChildNamed(parent, QFileInfo(dir.path()).fileName());
    ASSERT_TRUE(folder);
    QSignalSpy listed(&tree, &PcTreeView::listed);

    // At once the folder holds one placeholder, and the pointer says the
    // tree is busy; nothing can be marked or pasted on the placeholder.
    test::ClickNode(tree, folder);
    EXPECT_TRUE(tree.Listing());
    ASSERT_EQ(folder->childCount(), 1);
    EXPECT_EQ(gui::NodeImageOf(folder->child(0)), gui::kImageComputer);
    EXPECT_EQ(tree.viewport()->cursor().shape(), Qt::BusyCursor);
    test::ClickNode(tree, folder->child(0));
    EXPECT_TRUE(transfers.IsEmpty());

    test::WaitForListings(tree);
    EXPECT_EQ(listed.count(), 1);
    EXPECT_EQ(listed.at(0).at(0).toString(), tree.PcFolderOf(folder));
    EXPECT_EQ(folder->childCount(), 301);
    EXPECT_EQ(folder->child(0)->text(0), QStringLiteral("F000.DAT"));
    EXPECT_EQ(test::ChildNamed(folder, QStringLiteral("SUB"))->child(0)->text(0), QStringLiteral("SUB"));
    EXPECT_EQ(tree.viewport()->cursor().shape(), Qt::ArrowCursor);
    EXPECT_TRUE(prompts.LogLines().isEmpty());
}

TEST_F(PcTree, ANewListingWhileOneIsUnderWayIsTheOnlyOneShown)
{
    const QString a = File(QStringLiteral("A.DAT"));
    QDir(dir.path()).mkpath(QStringLiteral("SUB"));
    QTreeWidgetItem* folder = OpenFolder(dir.path());
    ASSERT_TRUE(folder);
    QSignalSpy listed(&tree, &PcTreeView::listed);

    // A click starts a listing; the folder changes; F5 lists it again before
    // the first listing is in. Only the second listing's rows are shown, once.
    test::ClickNode(tree, folder);
    ASSERT_TRUE(QFile::remove(a));
    File(QStringLiteral("B.DAT"));
    QTest::keyClick(&tree, Qt::Key_F5);
    test::WaitForListings(tree);
    EXPECT_EQ(test::ChildTexts(folder), (QStringList{QStringLiteral("B.DAT"), QStringLiteral("SUB")}));
    EXPECT_EQ(listed.count(), 1);

    // A folder whose node leaves the tree while it is listed (its parent is
    // listed again) gets nothing: only the parent's listing comes in.
    listed.clear();
    test::ClickNode(tree, test::ChildNamed(folder, QStringLiteral("SUB")));
    test::ClickNode(tree, folder);
    test::WaitForListings(tree);
    EXPECT_EQ(listed.count(), 1);
    EXPECT_EQ(test::ChildTexts(folder), (QStringList{QStringLiteral("B.DAT"), QStringLiteral("SUB")}));
    EXPECT_EQ(test::ChildTexts(test::ChildNamed(folder, QStringLiteral("SUB"))), QStringList{QStringLiteral("SUB")});

    // Opening a folder from its drive down stops where the user selects
    // another node meanwhile: the selection stays where the user put it.
    ASSERT_TRUE(tree.OpenPcPath(dir.filePath(QStringLiteral("SUB"))));
    test::ClickNode(tree, tree.RootNode());
    test::WaitForListings(tree);
    EXPECT_EQ(tree.currentItem(), tree.RootNode());
    EXPECT_FALSE(tree.Listing());
}

TEST_F(PcTree, AFolderThatCannotBeReadShowsNothingAndTheLogSaysWhy)
{
    QDir(dir.path()).mkpath(QStringLiteral("GONE"));
    QTreeWidgetItem* folder = OpenFolder(dir.path());
    ASSERT_TRUE(folder);
    QTreeWidgetItem* gone = test::ChildNamed(folder, QStringLiteral("GONE"));
    ASSERT_TRUE(gone);
    ASSERT_TRUE(QDir(dir.filePath(QStringLiteral("GONE"))).removeRecursively());

    test::ClickNode(tree, gone);
    test::WaitForListings(tree);
    EXPECT_EQ(gone->childCount(), 0);
    ASSERT_EQ(prompts.LogLines().size(), 1);
    EXPECT_TRUE(prompts.LogLines()[0].startsWith(tree.PcFolderOf(gone) + QStringLiteral(": ")))
        << prompts.LogLines()[0].toStdString();
    // The tree goes on as before: its parent lists without it.
    test::ClickNode(tree, folder);
    test::WaitForListings(tree);
    EXPECT_TRUE(test::ChildTexts(folder).isEmpty());
}

// The environment variables a test changes, given back as they were.
class ScopedEnv {
public:
    void Set(const char* name, const QByteArray& value)
    {
        saved_.push_back({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
        qputenv(name, value);
    }
    ~ScopedEnv()
    {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it)
            it->wasSet ? qputenv(it->name, it->value) : qunsetenv(it->name);
    }

private:
    struct Saved {
        const char* name;
        QByteArray value;
        bool wasSet;
    };
    std::vector<Saved> saved_;
};

TEST_F(PcTree, TheUserFoldersStandBesideTheDrivesAndTheLastFolderOpensAgain)
{
    // A home folder with Documents and Music named as the desktop's user
    // folders; Music does not exist.
    const QString home = QDir(dir.path()).canonicalPath() + QStringLiteral("/home");
    QDir(home).mkpath(QStringLiteral("Documents/letters"));
    QDir(home).mkpath(QStringLiteral(".config"));
    QFile dirs(home + QStringLiteral("/.config/user-dirs.dirs"));
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    dirs.write("XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\nXDG_MUSIC_DIR=\"$HOME/Music\"\n");
    dirs.close();
    test::WritePcFile(QDir(home + QStringLiteral("/Documents/letters")), QStringLiteral("a.dat"), "x");
    ScopedEnv env;
    env.Set("HOME", home.toUtf8());
    env.Set("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toUtf8());

    AppSettings settings;
    {
        PcTreeView first{{prompts, transfers, drag, commands, &settings}, &host};
        const QStringList roots = test::ChildTexts(first.RootNode());
        EXPECT_TRUE(roots.contains(home));
        EXPECT_TRUE(roots.contains(home + QStringLiteral("/Documents")));
        EXPECT_FALSE(roots.contains(home + QStringLiteral("/Music")));
        QTreeWidgetItem* documents = test::ChildNamed(first.RootNode(), home + QStringLiteral("/Documents"));
        ASSERT_NE(documents, nullptr);
        EXPECT_EQ(gui::NodeImageOf(documents), gui::kImageFolder);
        // Nothing is read until clicked: the folder shows its placeholder.
        EXPECT_EQ(test::ChildTexts(documents), QStringList{home + QStringLiteral("/Documents")});

        first.resize(400, 600);
        test::ClickNode(first, documents);
        test::WaitForListings(first);
        QTreeWidgetItem* letters = test::ChildNamed(documents, QStringLiteral("letters"));
        ASSERT_NE(letters, nullptr);
        test::ClickNode(first, letters);
        EXPECT_EQ(settings.pcFolder, home + QStringLiteral("/Documents/letters"));
    }

    // The next tree on these settings opens down to that folder and selects it.
    PcTreeView second{{prompts, transfers, drag, commands, &settings}, &host};
    test::WaitForListings(second);
    QTreeWidgetItem* current = second.currentItem();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(second.PcPathOf(current), home + QStringLiteral("/Documents/letters"));
    EXPECT_EQ(test::ChildTexts(current), QStringList{QStringLiteral("a.dat")});
    EXPECT_TRUE(second.IsHighlighted(current));
    // A kept folder that is gone opens nothing.
    settings.pcFolder = home + QStringLiteral("/gone");
    second.BuildPcTree();
    EXPECT_EQ(second.currentItem(), nullptr);
}

} // namespace
} // namespace quendrel
