// Receiving a data file from the terminal's C:\Data into a PC folder.

#include "ops/project/DataReceiver.h"
#include "base/Platform.h"
#include "project/TerminalFixture.h"
#include "res/MessageIds.h"

namespace quendrel {
namespace {

class DataReceive : public test::TerminalFixture {
protected:
    ReceiveOutcome Receive(const QString& name, ReceiveMode mode = ReceiveMode::Append)
    {
        DataReceiveChoice choice;
        choice.fileName = name;
        choice.targetFolder = PcPath(QString()) + QStringLiteral("//");
        choice.mode = mode;
        DataReceiver receiver(session);
        receiver.relistDiskC = [this] { ++relists; };
        return receiver.OnReceiveDataFile(choice);
    }
    static bool TemporaryFileExists() { return QFile::exists(platform::TemporaryTransferFile()); }
    int relists = 0;
};

TEST_F(DataReceive, WritesTheFileFilteredAndDeletesItOnTheTerminal)
{
    SetUpTerminal();
    TerminalFile(QStringLiteral("C:\\Data\\SALES.TXT"), "A\r\nB\r\n");
    settings.addCarriageReturn = 0;
    settings.deleteAfterReceive = 1;

    EXPECT_EQ(Receive(QStringLiteral("SALES.TXT")), ReceiveOutcome::Received);

    EXPECT_EQ(ReadPc(PcPath(QStringLiteral("SALES.TXT"))), QByteArray("A\nB\n"));
    EXPECT_FALSE(TerminalContent(QStringLiteral("C:\\Data\\SALES.TXT")).has_value());
    EXPECT_EQ(prompts.MessageIds(), std::vector<int>{msg::kDataUploadComplete});
    EXPECT_EQ(ProcessReceiveState().receiveTarget, PcPath(QStringLiteral("SALES.TXT")));
    EXPECT_EQ(relists, 1);
    EXPECT_FALSE(TemporaryFileExists());
    EXPECT_EQ(session.busyWindow.busy, 0);
    // The temporary file's folder belongs to this user alone.
    const QFileInfo folder(QFileInfo(platform::TemporaryTransferFile()).path());
    EXPECT_TRUE(folder.isDir());
    EXPECT_EQ(folder.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                      QFile::WriteOther | QFile::ExeOther),
              QFile::Permissions());
}

TEST_F(DataReceive, AppendsToAnExistingFileAndKeepsTheTerminalsCopy)
{
    SetUpTerminal();
    TerminalFile(QStringLiteral("C:\\Data\\SALES.TXT"), QByteArray(10, 'n'));
    PcFile(QStringLiteral("SALES.TXT"), QByteArray(100, 'o'));

    // Append is the helper's default mode: 100 old bytes plus 10 received ones give 110. The
    // terminal's copy has to survive, because the second receive below fetches it again.
    ASSERT_EQ(Receive(QStringLiteral("SALES.TXT")), ReceiveOutcome::Received);
    EXPECT_EQ(ReadPc(PcPath(QStringLiteral("SALES.TXT"))).size(), 110);
    EXPECT_TRUE(TerminalContent(QStringLiteral("C:\\Data\\SALES.TXT")).has_value());

    ASSERT_EQ(Receive(QStringLiteral("SALES.TXT"), ReceiveMode::NewOverwrite), ReceiveOutcome::Received);
    EXPECT_EQ(ReadPc(PcPath(QStringLiteral("SALES.TXT"))), QByteArray(10, 'n'));
}

TEST_F(DataReceive, AFailedUploadWritesNothingAndRemovesTheTemporaryFile)
{
    SetUpTerminal();
    EXPECT_EQ(Receive(QStringLiteral("NONE.TXT")), ReceiveOutcome::UploadFailed);
    EXPECT_EQ(prompts.MessageIds(), std::vector<int>{msg::kFileUploadFail});
    EXPECT_FALSE(QFile::exists(PcPath(QStringLiteral("NONE.TXT"))));
    EXPECT_FALSE(TemporaryFileExists());
    EXPECT_EQ(session.busyWindow.busy, 0);
}

TEST_F(DataReceive, AnUnwritableTargetKeepsTheFileOnTheTerminal)
{
    SetUpTerminal();
    TerminalFile(QStringLiteral("C:\\Data\\SALES.TXT"), "data");
    settings.deleteAfterReceive = 1;
    DataReceiveChoice choice;
    choice.fileName = QStringLiteral("SALES.TXT");
    choice.targetFolder = PcPath(QStringLiteral("missing/folder"));

    EXPECT_EQ(DataReceiver(session).OnReceiveDataFile(choice), ReceiveOutcome::WriteFailed);

    EXPECT_EQ(prompts.MessageIds(), std::vector<int>{msg::kFileUploadFail});
    EXPECT_EQ(TerminalContent(QStringLiteral("C:\\Data\\SALES.TXT")), QByteArray("data"));
    EXPECT_FALSE(TemporaryFileExists());
}

TEST_F(DataReceive, NamesThatWouldLeaveTheFolderAreRefusedBeforeAnyTransfer)
{
    SetUpTerminal();
    for (const QString& name :
         {QStringLiteral("../ESCAPE.TXT"), QStringLiteral("..\\ESCAPE.TXT"), QString(), QStringLiteral("A\x01.TXT")}) {
        prompts.Clear();
        EXPECT_EQ(Receive(name), ReceiveOutcome::Refused) << name.toStdString();
        ASSERT_EQ(prompts.MessageIds(), std::vector<int>{0});
        EXPECT_TRUE(prompts.MessageTexts()[0].contains(QLatin1String("nothing was written")));
    }
    EXPECT_EQ(terminal->Stats().uploadsSent, 0);
    EXPECT_FALSE(QFile::exists(PcPath(QStringLiteral("../ESCAPE.TXT"))));
    EXPECT_EQ(session.busyWindow.busy, 0);
}

TEST_F(DataReceive, ListsEveryRecordOfTheDataFolder)
{
    SetUpTerminal();
    TerminalFile(QStringLiteral("C:\\Data\\B.TXT"), "b");
    TerminalFile(QStringLiteral("C:\\Data\\INV"), "i");
    QStringList names = DataReceiver::ListDataFiles(*session.link);
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("B.TXT"), QStringLiteral("INV.")}));
}

TEST_F(DataReceive, WithoutAConnectionNothingHappens)
{
    DataReceiveChoice choice;
    choice.fileName = QStringLiteral("SALES.TXT");
    EXPECT_EQ(DataReceiver(session).OnReceiveDataFile(choice), ReceiveOutcome::NotConnected);
    EXPECT_EQ(prompts.MessageIds(), std::vector<int>{msg::kNotConnect});
}

} // namespace
} // namespace quendrel
