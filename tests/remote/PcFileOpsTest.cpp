// The PC side of remote mode: the files the PC tree shows, deleting marked PC
// files and moving or copying them between PC folders.

#include "ops/remote/PcFileOps.h"
#include "res/MessageIds.h"
#include "support/ScriptedPrompts.h"
#include "support/SimTerminalFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quendrel {
namespace {

// Exercises the PC side of remote mode on real files in a temporary folder: which names are
// accepted, what a folder listing holds, and deleting, moving and copying. PcFileOps puts its
// questions to ScriptedPrompts, so a test queues the answers first, runs the operation and then
// checks the disk, the returned values and the recorded questions and log lines. Most tests also
// verify that a refused or impossible operation leaves the files as they were.
TEST(PcFiles, OnlyTerminalKindsOfFilesWithShortNamesAreShown)
{
    // An extension counts in all capitals or all small letters, but not mixed: pic.Bmp and A.Dat
    // fail. It need not end the name, so a.dat.bak and x.datx pass, while "dat" lacks the dot. For
    // length, 12345678.dat still passes and one more character is too long.
    const std::pair<const char*, bool> cases[] = {
        {"PROG.TZP", true},
        {"data.dat", true},
        {"font.sft", true},
        {"form.cft", true},
        {"LOGO.BMP", true},
        {"logo.bmp", true},
        {"report.doc", false},
        {"pic.Bmp", false},
        {"A.Dat", false},
        {"a.dat.bak", true},
        {"12345678.dat", true},
        {"123456789.dat", false},
        {"verylongname.dat", false},
        {"x.datx", true},
        {"dat", false},
        {".dat", true},
    };
    for (const auto& [name, shown] : cases)
        EXPECT_EQ(IsAcceptedFileName(QString::fromLatin1(name)), shown) << name;
}

class PcFolders : public ::testing::Test {
protected:
    // The name may contain a folder, as in "in/A.DAT"; the tests rely on that folder being created
    // along with the file.
    QString File(const QString& name, const QByteArray& content = "x")
    {
        return test::WritePcFile(QDir(dir_.path()), name, content);
    }
    QString Path(const QString& name) const { return dir_.filePath(name); }
    static QByteArray Content(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir dir_;
    test::ScriptedPrompts prompts;
    // Stands after prompts because members are constructed in the order of declaration and this
    // one is built from prompts.
    PcFileOps ops{prompts};
};

TEST_F(PcFolders, AFolderListsItsSubfoldersAndItsAcceptedFiles)
{
    for (const char* name : {"report.doc", "PROG.TZP", "data.dat", "verylongname.dat", "pic.Bmp"})
        File(QString::fromLatin1(name));
    QDir(dir_.path()).mkpath(QStringLiteral(".hidden"));
    QDir(dir_.path()).mkpath(QStringLiteral("PC"));
    // A link to a folder is listed as the folder it leads to.
    ASSERT_TRUE(QFile::link(Path(QStringLiteral("PC")), Path(QStringLiteral("LINK"))));

    std::vector<std::pair<QString, bool>> seen;
    const PcFolderListing listing = ListPcFolder(dir_.path());
    EXPECT_TRUE(listing.error.isEmpty()) << listing.error.toStdString();
    for (const PcFolderEntry& e : listing.entries)
        seen.emplace_back(e.name, e.isFolder);
    // Sorted so that the test does not depend on the order of the listing. QString compares by
    // character code, which puts capitals before small letters and PROG.TZP before data.dat.
    std::sort(seen.begin(), seen.end());
    // Folders appear whatever their names, hidden ones included. Of the five files only two pass
    // the name filter.
    const std::vector<std::pair<QString, bool>> expected = {
        {QStringLiteral(".hidden"), true},   {QStringLiteral("LINK"), true},      {QStringLiteral("PC"), true},
        {QStringLiteral("PROG.TZP"), false}, {QStringLiteral("data.dat"), false},
    };
    EXPECT_EQ(seen, expected);

    // A folder that cannot be read says so, naming the folder and the cause.
    const PcFolderListing missing = ListPcFolder(Path(QStringLiteral("no such folder")));
    EXPECT_TRUE(missing.entries.empty());
    EXPECT_TRUE(missing.error.startsWith(Path(QStringLiteral("no such folder")) + QStringLiteral(": ")))
        << missing.error.toStdString();
    // The 2 is the length of ": ", so some text naming the cause has to follow it.
    EXPECT_GT(missing.error.size(), Path(QStringLiteral("no such folder")).size() + 2);
}

TEST_F(PcFolders, DeletingAsksOnceAndLogsEachFile)
{
    const QString a = File(QStringLiteral("A.DAT"));
    const QString b = File(QStringLiteral("B.DAT"));
    const QString gone = Path(QStringLiteral("GONE.DAT"));

    prompts.answers = {Answer::No};
    // The result has one flag for each path, in the order given. A No leaves them all false and
    // writes no log.
    EXPECT_EQ(ops.DeletePcFiles({a, b}), (std::vector<bool>{false, false}));
    EXPECT_TRUE(QFile::exists(a) && QFile::exists(b));
    EXPECT_TRUE(prompts.LogLines().isEmpty());

    // Drops the first question, so that the count below covers the second call only.
    prompts.Clear();
    prompts.answers = {Answer::Yes};
    // The missing file stands in the middle to show that a failure does not stop the deletion of
    // those after it.
    EXPECT_EQ(ops.DeletePcFiles({a, gone, b}), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(prompts.EventsOf(test::ScriptedPrompts::Kind::Question).size(), 1U);
    EXPECT_FALSE(QFile::exists(a) || QFile::exists(b));
    EXPECT_EQ(prompts.LogLines(),
              (QStringList{QStringLiteral("Delete %1 OK!!").arg(a), QStringLiteral("Delete %1 Fail!!").arg(gone),
                           QStringLiteral("Delete %1 OK!!").arg(b)}));
}

TEST_F(PcFolders, AMoveOntoAnExistingFileReplacesItOnlyAfterOk)
{
    const QString source = File(QStringLiteral("in/A.DAT"), "new");
    const QString dest = File(QStringLiteral("out/A.DAT"), "old");

    prompts.answers = {Answer::Cancel};
    // Mode 1 moves and mode 0 copies. The return value is 1 on success and 0 when nothing was
    // transferred.
    EXPECT_EQ(ops.TransferPcToPc(source, dest, 1), 0);
    EXPECT_EQ(prompts.QuestionIds(), std::vector<int>{msg::kFileExistsOverwrite});
    EXPECT_EQ(Content(source), "new");
    EXPECT_EQ(Content(dest), "old");

    prompts.answers = {Answer::Ok};
    EXPECT_EQ(ops.TransferPcToPc(source, dest, 1), 1);
    EXPECT_EQ(Content(dest), "new");
    EXPECT_FALSE(QFile::exists(source));

    // Nothing in the way: moved without a question.
    prompts.Clear();
    // Moves the file back to where it came from. That place is free, because the earlier move
    // removed the source.
    EXPECT_EQ(ops.TransferPcToPc(dest, Path(QStringLiteral("in/A.DAT")), 1), 1);
    EXPECT_TRUE(prompts.QuestionIds().empty());
    EXPECT_EQ(Content(Path(QStringLiteral("in/A.DAT"))), "new");
}

TEST_F(PcFolders, ACopyOntoAnExistingFileKeepsTheSource)
{
    const QString source = File(QStringLiteral("in/A.DAT"), "new");
    const QString dest = File(QStringLiteral("out/A.DAT"), "old");

    prompts.answers = {Answer::Cancel};
    EXPECT_EQ(ops.TransferPcToPc(source, dest, 0), 0);
    EXPECT_EQ(Content(dest), "old");

    prompts.answers = {Answer::Ok};
    EXPECT_EQ(ops.TransferPcToPc(source, dest, 0), 1);
    EXPECT_EQ(Content(dest), "new");
    EXPECT_EQ(Content(source), "new");
    // The prompts are not cleared in between, so both tries show up here: each copy onto an
    // existing file asks again.
    EXPECT_EQ(prompts.QuestionIds(), (std::vector<int>{msg::kFileExistsOverwrite, msg::kFileExistsOverwrite}));
}

TEST_F(PcFolders, AFileIsNeverMovedOrCopiedOntoItself)
{
    const QString source = File(QStringLiteral("in/A.DAT"), "only copy");
    // Gives the folder a second name, so alias/A.DAT and in/A.DAT are one file under two paths.
    // Comparing the path texts alone would not notice it.
    ASSERT_TRUE(QFile::link(Path(QStringLiteral("in")), Path(QStringLiteral("alias"))));

    for (const QString& dest : {source, Path(QStringLiteral("alias/A.DAT"))}) {
        for (int mode : {0, 1}) {
            EXPECT_EQ(ops.TransferPcToPc(source, dest, mode), 0);
            // A copy that opened its target for writing first would empty its own source, and a
            // move that cleared the way first would delete it.
            EXPECT_EQ(Content(source), "only copy");
        }
    }
    EXPECT_TRUE(prompts.QuestionIds().empty());
    // Two targets in two modes make four tries, and each is answered with a message instead of a
    // question.
    EXPECT_EQ(prompts.MessageTexts().size(), 4);
}

TEST_F(PcFolders, AMissingSourceFailsWithoutAQuestion)
{
    // The target exists, so the overwrite question would be due if the source were not checked
    // first.
    const QString dest = File(QStringLiteral("out/A.DAT"), "old");
    EXPECT_EQ(ops.TransferPcToPc(Path(QStringLiteral("in/A.DAT")), dest, 1), 0);
    EXPECT_EQ(ops.TransferPcToPc(Path(QStringLiteral("in/A.DAT")), dest, 0), 0);
    EXPECT_TRUE(prompts.QuestionIds().empty());
    EXPECT_EQ(Content(dest), "old");
}

} // namespace
} // namespace quendrel
