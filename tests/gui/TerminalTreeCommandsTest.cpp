// The terminal tree's commands against the simulated terminal: Delete of the
// marked files, Format of a disk with its questions and the listing after it,
// and the Properties dialog for a disk, a folder and a file in both date
// layouts; and the disk listed again after a Tool menu format and a receive.

#include "TerminalTreeFixture.h"

#include "gui/CommandIds.h"
#include "gui/remote/MessageView.h"
#include "gui/remote/PropertiesDialog.h"
#include "gui/remote/RemoteFrame.h"
#include "gui/remote/TransferList.h"
#include "link/LinkChecksum.h"
#include "link/LinkVocabulary.h"
#include "ops/project/DataReceiver.h"
#include "res/MessageIds.h"
#include "support/SimTerminalFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <map>

namespace quendrel::test {
namespace {

using namespace quendrel::gui;

// Drives the terminal tree by clicks, keys and menu choices and compares three things afterwards:
// the texts of the tree's nodes, the simulated terminal's files and request counts, and the
// questions and messages the scripted prompts recorded. Files are written straight into the
// simulated terminal, without the tree knowing. A listing shows what was there when it was taken,
// so files are written before their folder is opened, or on purpose after it to prove that a
// command lists the disk again. Answers are queued before the command that asks, and Clear drops
// the earlier record so that the next counts start afresh.
class TerminalTreeCommandsTest : public TerminalTreeFixture {
protected:
    // Three files in C:\DATA, listed in the tree; the DATA node.
    QTreeWidgetItem* ThreeFiles()
    {
        for (const char* name : {"A.TXT", "B.TXT", "C.TXT"})
            WriteTerminalFile(*terminal_, QStringLiteral("C:\\DATA\\") + QLatin1String(name), "x");
        return OpenFolderOfC(QStringLiteral("DATA"));
    }
    // Counts the delete requests the terminal received, whether they succeeded or not; a code it
    // never received has no entry and counts as 0.
    int Deletes() const
    {
        // Held in a local so that the iterator and the end it is compared with belong to the same
        // map.
        const auto stats = terminal_->Stats();
        const auto it = stats.requestsByCode.find(kRequestDeleteFile);
        return it == stats.requestsByCode.end() ? 0 : it->second;
    }
    // Gives null when the command brought up no dialog. The dialog is looked up as a child of the
    // tree, so an earlier one must have been closed with Close first, or it could be found
    // instead.
    PropertiesDialog* OpenProperties(QTreeWidgetItem* node)
    {
        Choose(RightClick(node), QStringLiteral("Properties"));
        return Tree().findChild<PropertiesDialog*>();
    }
    // OK closes the dialog, which goes with it.
    static void Close(PropertiesDialog* dialog)
    {
        dialog->accept();
        // A deferred deletion normally waits for the event loop. Sending it here destroys the
        // dialog at once, so the caller's pointer is dead afterwards and the next lookup cannot
        // find the old dialog.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(TerminalTreeCommandsTest, DeleteRemovesWhatTheTerminalDeletedAndLogsEachFile)
{
    TerminalTreeView& tree = Open();
    QTreeWidgetItem* data = ThreeFiles();
    Click(Child(data, QStringLiteral("A.TXT")), Qt::ControlModifier);
    Click(Child(data, QStringLiteral("B.TXT")), Qt::ControlModifier);
    // B.TXT goes behind the tree's back: the terminal cannot delete it.
    ASSERT_TRUE(QFile::remove(terminal_->HostPath(QStringLiteral("C:\\DATA\\B.TXT"))));
    // The question names both files; No deletes nothing and keeps the marks.
    scripted_.answers = {Answer::No};
    Press(Qt::Key_Delete);
    // Asserted because the next line calls front(), which is undefined on an empty list.
    ASSERT_EQ(scripted_.EventsOf(ScriptedPrompts::Kind::Question).size(), 1U);
    const QString question = scripted_.EventsOf(ScriptedPrompts::Kind::Question).front().text;
    EXPECT_TRUE(question.contains(QStringLiteral("C:\\DATA\\A.TXT")) &&
                question.contains(QStringLiteral("C:\\DATA\\B.TXT")) && question.contains(QStringLiteral("terminal")))
        << question.toStdString();
    EXPECT_EQ(Deletes(), 0);
    EXPECT_EQ(Texts(data).size(), 3);
    EXPECT_TRUE(frame_->Log()->Lines().isEmpty());

    scripted_.Clear();
    scripted_.answers = {Answer::Yes};
    Click(Child(data, QStringLiteral("A.TXT")), Qt::ControlModifier);
    Click(Child(data, QStringLiteral("B.TXT")), Qt::ControlModifier);
    Press(Qt::Key_Delete);

    // Both files were requested: the failure on B.TXT does not stop the command, and it counts
    // here like the success on A.TXT.
    EXPECT_EQ(Deletes(), 2);
    EXPECT_FALSE(ReadTerminalFile(*terminal_, QStringLiteral("C:\\DATA\\A.TXT")));
    // B.TXT stays although its file is gone, since a node leaves the tree when the terminal
    // reports the deletion done, and for B.TXT it reported a failure.
    EXPECT_EQ(Texts(data), (QStringList{QStringLiteral("B.TXT"), QStringLiteral("C.TXT")}));
    // The newest line is on top.
    EXPECT_EQ(frame_->Log()->Lines(), (QStringList{QStringLiteral("Delete C:\\DATA\\B.TXT Fail!!"),
                                                   QStringLiteral("Delete C:\\DATA\\A.TXT OK!!")}));
    // The list is emptied even though one of its files failed, so a second Delete would not repeat
    // the request.
    EXPECT_TRUE(frame_->Remote()->Transfers().IsEmpty());
    EXPECT_EQ(tree.currentItem(), nullptr);
    // The busy state must be back at 0 after a partly failed command too.
    EXPECT_EQ(frame_->Core().busyWindow.busy, 0);

    // From the menu, on the file right-clicked, the question names that file.
    scripted_.Clear();
    scripted_.answers = {Answer::Yes};
    Choose(RightClick(Child(data, QStringLiteral("C.TXT"))), QStringLiteral("Delete"));
    ASSERT_EQ(scripted_.EventsOf(ScriptedPrompts::Kind::Question).size(), 1U);
    EXPECT_TRUE(scripted_.EventsOf(ScriptedPrompts::Kind::Question)
                    .front()
                    .text.startsWith(QStringLiteral("Delete C:\\DATA\\C.TXT from the terminal?")));
    EXPECT_EQ(Texts(data), QStringList{QStringLiteral("B.TXT")});
    EXPECT_EQ(frame_->Log()->Lines().front(), QStringLiteral("Delete C:\\DATA\\C.TXT OK!!"));
}

TEST_F(TerminalTreeCommandsTest, DeleteWithAnEmptyListOrWithPcFilesDoesNothing)
{
    TerminalTreeView& tree = Open();
    QTreeWidgetItem* data = ThreeFiles();
    Click(data);
    Press(Qt::Key_Delete);
    // The menu's Delete is disabled on a folder.
    QMenu* menu = RightClick(data);
    EXPECT_FALSE(Item(menu, QStringLiteral("Delete"))->isEnabled());
    // An open popup menu takes the keyboard and mouse, so it is closed before the test goes on.
    menu->close();
    frame_->Execute(32789);

    // PC files in the list: nothing is sent, the PC file stays.
    QTreeWidget pcTree;
    // pcTree owns the item and lives to the end of the test, so the pointer handed to the list
    // stays valid while Delete is pressed.
    auto* pcFile = new QTreeWidgetItem(&pcTree, {QStringLiteral("A.TXT")});
    const QString pcPath = WritePcFile(QDir(dir_.path()), QStringLiteral("pc/A.TXT"), "pc");
    // QFileInfo::path() gives the folder without a closing slash, "…/pc" for "…/pc/A.TXT", so the
    // slash is added.
    frame_->Remote()->Transfers().AddToTransferList(pcFile, kCopyMode, QFileInfo(pcPath).path() + QLatin1Char('/'),
                                                    pcPath, kPcSide);
    tree.setFocus();
    Press(Qt::Key_Delete);

    // Covers all the attempts above together: the terminal received no delete request from any of
    // them.
    EXPECT_EQ(Deletes(), 0);
    EXPECT_TRUE(frame_->Log()->Lines().isEmpty());
    EXPECT_TRUE(QFile::exists(pcPath));
    EXPECT_EQ(Texts(data).size(), 3);
}

TEST_F(TerminalTreeCommandsTest, FormatDFromTheTreeListsTheDiskAgain)
{
    TerminalTreeView& tree = Open();
    WriteTerminalFile(*terminal_, QStringLiteral("D:\\OLDSTUFF\\X.TXT"), "x");
    Click(tree.DiskDNode());
    // Makes sure the folder was listed, so that its absence after the format shows a new listing
    // and not one that never held it.
    ASSERT_TRUE(Texts(tree.DiskDNode()).contains(QStringLiteral("OLDSTUFF")));

    // No at the question formats nothing.
    scripted_.answers = {Answer::No};
    Choose(RightClick(tree.DiskDNode()), QStringLiteral("Format"));
    EXPECT_EQ(scripted_.QuestionIds(), (std::vector<int>{msg::kFormatQuestion}));
    EXPECT_TRUE(ReadTerminalFile(*terminal_, QStringLiteral("D:\\OLDSTUFF\\X.TXT")));
    // Declining the question has to end the busy state just as a finished format does.
    EXPECT_EQ(frame_->Core().busyWindow.busy, 0);

    scripted_.Clear();
    scripted_.answers = {Answer::Yes};
    Choose(RightClick(tree.DiskDNode()), QStringLiteral("Format"));
    EXPECT_EQ(scripted_.QuestionIds(), (std::vector<int>{msg::kFormatQuestion}));
    EXPECT_EQ(scripted_.MessageIds(), (std::vector<int>{msg::kFormatComplete}));
    EXPECT_FALSE(ReadTerminalFile(*terminal_, QStringLiteral("D:\\OLDSTUFF\\X.TXT")));
    // The disk shows what the terminal lists after the format, opened.
    EXPECT_EQ(Texts(tree.DiskDNode()),
              (QStringList{QStringLiteral("FONTS"), QStringLiteral("LOOKUP"), QStringLiteral("PROGRAM")}));
    EXPECT_TRUE(tree.DiskDNode()->isExpanded());
    EXPECT_EQ(frame_->Core().busyWindow.busy, 0);
}

TEST_F(TerminalTreeCommandsTest, FormatDWhileCListsNothingAsksForCFirst)
{
    sim::TerminalConfig config;
    // With C: unformatted the terminal lists nothing for it. No answer is queued, because the
    // command must stop with a message before it asks anything.
    config.cFormatted = false;
    TerminalTreeView& tree = Open(config);
    Choose(RightClick(tree.DiskDNode()), QStringLiteral("Format"));
    EXPECT_EQ(scripted_.MessageIds(), (std::vector<int>{msg::kFormatCFirst}));
    EXPECT_TRUE(scripted_.QuestionIds().empty());
    // The count of the map's entries for this code: 0 means that the terminal was not asked to
    // format at all.
    EXPECT_EQ(terminal_->Stats().requestsByCode.count(kRequestFormat), 0U);
}

TEST_F(TerminalTreeCommandsTest, FormatFromTheToolMenuAndAReceiveListTheirDiskAgain)
{
    TerminalTreeView& tree = Open();
    WriteTerminalFile(*terminal_, QStringLiteral("C:\\DATA\\SALES.TXT"), "12345");
    // Lists C: while NEWDIR does not exist yet. The folder is created on the next line, so it can
    // appear in the tree only through another listing.
    Click(tree.DiskCNode());
    WriteTerminalFile(*terminal_, QStringLiteral("C:\\NEWDIR\\A.TXT"), "a");

    // A receive, run on the session as the window runs it, lists C: again and opens it.
    settings_.deleteAfterReceive = 1;
    DataReceiveChoice choice;
    choice.fileName = QStringLiteral("SALES.TXT");
    choice.targetFolder = dir_.filePath(QStringLiteral("pc"));
    QDir().mkpath(choice.targetFolder);
    // The job outlives this statement, so it holds its own copy of choice, and the tree's hook is
    // fetched here, while the job is being made, rather than inside it. The receiver calls the
    // hook to have C: listed again.
    ASSERT_TRUE(frame_->Runner().Start(QStringLiteral("Receive"),
                                       [choice, relist = tree.DiskCRelistHook()](LinkSession& session) {
                                           DataReceiver receiver(session);
                                           receiver.relistDiskC = relist;
                                           receiver.OnReceiveDataFile(choice);
                                       }));
    // Lets the job and the listing it triggers finish before the tree is examined.
    Settle();
    EXPECT_FALSE(ReadTerminalFile(*terminal_, QStringLiteral("C:\\DATA\\SALES.TXT")));
    EXPECT_TRUE(Texts(tree.DiskCNode()).contains(QStringLiteral("NEWDIR")));
    EXPECT_TRUE(tree.DiskCNode()->isExpanded());

    scripted_.answers = {Answer::Yes};
    frame_->Execute(kCmdFormatC);
    Settle();
    // Looks at the last message alone, since the receive before it may have left messages of its
    // own.
    EXPECT_EQ(scripted_.MessageIds().back(), msg::kFormatComplete);
    EXPECT_FALSE(Texts(tree.DiskCNode()).contains(QStringLiteral("NEWDIR")));
    EXPECT_TRUE(Texts(tree.DiskCNode()).contains(QStringLiteral("DATA")));
}

TEST_F(TerminalTreeCommandsTest, PropertiesOfAFileShowItsDateInBothLayouts)
{
    // The terminal sends the date in a different layout at each of the two levels; the dialog has
    // to show the same text for both.
    for (const int level : {201, 199}) {
        SCOPED_TRACE(level);
        sim::TerminalConfig config;
        config.firmwareLevel = level;
        Open(config);
        WriteTerminalFile(*terminal_, QStringLiteral("C:\\DATA\\A.TXT"), "12345");
        QFile file(terminal_->HostPath(QStringLiteral("C:\\DATA\\A.TXT")));
        // Qt sets a file time only on an open file. ReadWrite keeps the content, whereas WriteOnly
        // would cut the file to nothing and the size would no longer read 5 bytes.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(
            file.setFileTime(QDateTime(QDate(2010, 4, 15), QTime(11, 19, 28)), QFileDevice::FileModificationTime));
        file.close();
        QTreeWidgetItem* data = OpenFolderOfC(QStringLiteral("DATA"));

        PropertiesDialog* dialog = OpenProperties(Child(data, QStringLiteral("A.TXT")));
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Properties"));
        EXPECT_EQ(dialog->FieldText(1031), QStringLiteral("A.TXT"));
        EXPECT_EQ(dialog->FieldText(1035), QStringLiteral("File"));
        EXPECT_EQ(dialog->FieldText(1032), QStringLiteral("C:\\DATA\\"));
        EXPECT_EQ(dialog->FieldText(1033), QStringLiteral("5 bytes"));
        EXPECT_EQ(dialog->FieldText(1034), QStringLiteral("2010/04/15 ,11:19:28"));
        EXPECT_EQ(dialog->LabelText(1041), QStringLiteral("Date:"));
        Close(dialog);
        EXPECT_EQ(Tree().findChild<PropertiesDialog*>(), nullptr);
        EXPECT_EQ(frame_->Core().busyWindow.busy, 0);
        // The loop opens a second terminal in the same test, so the first is taken down by hand.
        // After the last level GoogleTest calls TearDown itself.
        if (level == 201)
            TearDown();
    }
}

TEST_F(TerminalTreeCommandsTest, PropertiesOfAFolderAndOfTheDisks)
{
    sim::TerminalConfig config;
    config.diskCBytes = 900;
    config.dFormatted = false;
    TerminalTreeView& tree = Open(config);
    WriteTerminalFile(*terminal_, QStringLiteral("C:\\DATA\\A.TXT"), QByteArray(400, 'a'));
    WriteTerminalFile(*terminal_, QStringLiteral("C:\\DATA\\B.TXT"), QByteArray(200, 'b'));
    // Written for the sake of the folder SUB that comes with it. The file is removed again below,
    // leaving an empty subfolder, so C: holds just 400 + 200 = 600 bytes.
    WriteTerminalFile(*terminal_, QStringLiteral("C:\\DATA\\SUB\\DEEP.TXT"), "not counted");
    // The folder's own record carries its date; subfolders are not entered.
    ASSERT_TRUE(QFile::remove(terminal_->HostPath(QStringLiteral("C:\\DATA\\SUB\\DEEP.TXT"))));
    const QDateTime folderDate(QDate(2010, 4, 15), QTime(11, 19, 28));
    // Set after all the writing and removing, because a new or removed entry changes the folder's
    // own modification time. The local date is turned into seconds since 1970 and from there into
    // the clock that std::filesystem uses.
    std::filesystem::last_write_time(terminal_->HostPath(QStringLiteral("C:\\DATA")).toStdString(),
                                     std::chrono::file_clock::from_sys(std::chrono::sys_seconds(
                                         std::chrono::seconds(folderDate.toSecsSinceEpoch()))));
    QTreeWidgetItem* data = OpenFolderOfC(QStringLiteral("DATA"));

    PropertiesDialog* folder = OpenProperties(data);
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(folder->FieldText(1035), QStringLiteral("File Folder"));
    EXPECT_EQ(folder->FieldText(1032), QStringLiteral("C:\\"));
    EXPECT_EQ(folder->FieldText(1033), QStringLiteral("600 bytes"));
    EXPECT_EQ(folder->FieldText(1034), QStringLiteral("2010/04/15 ,11:19:28"));
    Close(folder);

    // For a disk the fields 1032 to 1034 show used space, free space and capacity, where a file or
    // folder shows its location, size and date in them.
    struct DiskCase {
        QTreeWidgetItem* disk;
        const char* used;
        const char* free;
        const char* capacity;
    };
    // With a capacity of 900 bytes and 600 in use, C: has 300 free. D: was configured as
    // unformatted and shows that word in place of each number.
    const DiskCase disks[] = {{tree.DiskCNode(), "600 bytes", "300 bytes", "900 bytes"},
                              {tree.DiskDNode(), "UnFormat", "UnFormat", "UnFormat"}};
    for (const DiskCase& c : disks) {
        SCOPED_TRACE(c.disk->text(0).toStdString());
        PropertiesDialog* dialog = OpenProperties(c.disk);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->FieldText(1035), QStringLiteral("Local Disc"));
        EXPECT_EQ(dialog->LabelText(1039), QStringLiteral("Used Space"));
        EXPECT_EQ(dialog->LabelText(1040), QStringLiteral("Free Space"));
        EXPECT_EQ(dialog->LabelText(1041), QStringLiteral("Capacity"));
        EXPECT_EQ(dialog->FieldText(1032), QLatin1String(c.used));
        EXPECT_EQ(dialog->FieldText(1033), QLatin1String(c.free));
        EXPECT_EQ(dialog->FieldText(1034), QLatin1String(c.capacity));
        Close(dialog);
    }
    // The unformatted disk is reported in the dialog's fields and not by a message.
    EXPECT_TRUE(scripted_.MessageIds().empty());
}

TEST_F(TerminalTreeCommandsTest, PropertiesTakeTheNodesOwnRecordAndShowItsNameVisibly)
{
    sim::TerminalConfig config;
    DirRecord escaped{};
    // Four bytes without a terminator: E, S, C and the control character 1b. The rest of the
    // record is zero from its initialisation.
    std::memcpy(escaped.name, "ESC\x1b", 4);
    std::memcpy(escaped.extension, "TXT", 3);
    escaped.attributes = DirRecord::kFile;
    // The record stores its size with the lowest byte first, so 77 becomes 4D 00 00 00.
    StoreLe32(escaped.size, 77);
    // Adds the record to the listing of C:\DATA without a file behind it, which allows a name
    // holding a control character.
    config.extraRecords = std::make_shared<const std::map<QString, std::vector<DirRecord>>>(
        std::map<QString, std::vector<DirRecord>>{{QStringLiteral("C:\\DATA"), {escaped}}});
    Open(config);
    WriteTerminalFile(*terminal_, QStringLiteral("C:\\DATA\\A.TXT"), "12345");
    // A folder whose record reads A and TXT, listed before the file A.TXT.
    ASSERT_TRUE(QDir().mkpath(terminal_->HostPath(QStringLiteral("C:\\DATA")) + QStringLiteral("/a.txt")));
    QTreeWidgetItem* data = OpenFolderOfC(QStringLiteral("DATA"));

    PropertiesDialog* file = OpenProperties(Child(data, QStringLiteral("A.TXT")));
    ASSERT_NE(file, nullptr);
    // 5 bytes is the file's size, so the record used was the file's own and not that of the folder
    // listed before it under the same name and extension.
    EXPECT_EQ(file->FieldText(1033), QStringLiteral("5 bytes"));
    Close(file);

    PropertiesDialog* escapedFile = OpenProperties(Child(data, QStringLiteral("ESC\\x1b.TXT")));
    ASSERT_NE(escapedFile, nullptr);
    // The control character appears as the four visible characters \x1b, in the dialog as in the
    // tree.
    EXPECT_EQ(escapedFile->FieldText(1031), QStringLiteral("ESC\\x1b.TXT"));
    // No such file was written, so the 77 can come from the record alone.
    EXPECT_EQ(escapedFile->FieldText(1033), QStringLiteral("77 bytes"));
    Close(escapedFile);
    EXPECT_TRUE(scripted_.MessageIds().empty());
}

TEST_F(TerminalTreeCommandsTest, PropertiesOfAFileTheTerminalNoLongerHasShowNoDialog)
{
    Open();
    WriteTerminalFile(*terminal_, QStringLiteral("C:\\DATA\\GONE.TXT"), "x");
    QTreeWidgetItem* data = OpenFolderOfC(QStringLiteral("DATA"));
    // Removed after the folder was listed, so the tree still has a node for a file the terminal
    // cannot find.
    ASSERT_TRUE(QFile::remove(terminal_->HostPath(QStringLiteral("C:\\DATA\\GONE.TXT"))));
    EXPECT_EQ(OpenProperties(Child(data, QStringLiteral("GONE.TXT"))), nullptr);
    EXPECT_EQ(scripted_.MessageIds(), (std::vector<int>{msg::kCannotGetInformation}));
    // The failed request must leave the busy state cleared as well.
    EXPECT_EQ(frame_->Core().busyWindow.busy, 0);
}

} // namespace
} // namespace quendrel::test
