// Cancel in a progress window: a download, an upload and a defragmentation
// each stop as the user asks and leave the PC and the terminal whole, and the
// link is fit for the next command.

#include "base/CancelRequest.h"
#include "base/Platform.h"
#include "link/LinkFailures.h"
#include "maintenance/MaintenanceFixture.h"
#include "ops/maintenance/DiskMaintenance.h"
#include "ops/transfer/FileFetch.h"
#include "ops/transfer/FileSend.h"

using namespace quendrel;
using namespace quendrel::test;

namespace {

class CancelTest : public MaintenanceFixture {
protected:
    void SetUp() override
    {
        MaintenanceFixture::SetUp();
        context.cancel = &cancel;
    }
    // Forty blocks: the bar moves often enough for a Cancel part of the way.
    static QByteArray Big(char fill) { return QByteArray(40 * 512, fill); }

    CancelRequest cancel;
};

TEST_F(CancelTest, ACancelledDownloadNamesWhatMayBeLeftAndTheNextOneGoesThrough)
{
    StartTerminal();
    Connect();
    const QString pcFile = PcFile(QStringLiteral("APP.TZP"), Big('p'));
    SendRequest request;
    request.pcPath = pcFile;
    request.terminalPath = QStringLiteral("C:\\PROGRAM\\APP.TZP");
    request.terminalFolder = QStringLiteral("c:\\program");
    request.firmwareLevel = 201;
    prompts.cancelAtPercent = 30;

    EXPECT_EQ(SendPcFile(session, request), kLinkFailed);
    EXPECT_EQ(prompts.cancelsOffered.load(), 1);
    EXPECT_EQ(prompts.cancelsPressed.load(), 1);
    EXPECT_EQ(session.link->FailureCause(), CancelledCause());
    EXPECT_EQ(prompts.LogLines(),
              QStringList{QStringLiteral("Cancelled: the terminal may keep part of C:\\PROGRAM\\APP.TZP; delete it "
                                         "there.")});
    // The PC file is as it was, and the terminal has no whole copy.
    EXPECT_TRUE(ReadPc(pcFile) == Big('p'));
    EXPECT_FALSE(TerminalContent(request.terminalPath) == Big('p'));

    // The next job sends the file whole over the same link.
    cancel.Reset();
    prompts.Clear();
    prompts.answers = {Answer::Ok}; // a part left behind is replaced
    EXPECT_EQ(SendPcFile(session, request), kLinkDone);
    EXPECT_TRUE(TerminalContent(request.terminalPath) == Big('p'));
}

TEST_F(CancelTest, ACancelledUploadLeavesThePcFileAsItWasAndTheTerminalFileInPlace)
{
    StartTerminal();
    Connect();
    TerminalFile(QStringLiteral("C:\\DATA\\SALES.TXT"), Big('s'));
    const QString target = PcFile(QStringLiteral("sales.txt"), "old lines\n");
    FetchRequest request;
    request.terminalPath = QStringLiteral("C:\\DATA\\SALES.TXT");
    request.pcPath = target;
    request.mode = ReceiveMode::NewOverwrite;
    request.deleteOnTerminal = true;
    prompts.cancelAtPercent = 30;

    const FetchResult r = FetchTerminalFile(session, request);
    EXPECT_EQ(r.outcome, FetchOutcome::UploadFailed);
    EXPECT_EQ(prompts.cancelsPressed.load(), 1);
    EXPECT_EQ(ReadPc(target), QByteArray("old lines\n"));
    EXPECT_FALSE(QFileInfo::exists(platform::TemporaryTransferFile()));
    EXPECT_TRUE(TerminalContent(request.terminalPath) == Big('s'));

    cancel.Reset();
    EXPECT_TRUE(FetchTerminalFile(session, request).Ok());
    EXPECT_TRUE(ReadPc(target) == Big('s'));
}

class DefragCancelTest : public CancelTest {
protected:
    void StartWithFiles()
    {
        sim::TerminalConfig config;
        config.firmwareLevel = 201;
        StartTerminal(config);
        for (const auto& [path, content] : files)
            TerminalFile(path, content);
    }
    void ExpectFilesOnD() const
    {
        for (const auto& [path, content] : files)
            EXPECT_EQ(TerminalContent(path), content) << path.toStdString();
    }
    DiskMaintenance maintenance{session};
    std::map<QString, QByteArray> files{{QStringLiteral("D:\\Fonts\\BIG.FNT"), "font bytes"},
                                        {QStringLiteral("D:\\Lookup\\CODES.LKP"), "lookup bytes"},
                                        {QStringLiteral("D:\\Program\\APP.TZP"), "program bytes"}};
};

TEST_F(DefragCancelTest, CancelDuringTheBackupStopsBeforeTheFormat)
{
    StartWithFiles();
    // Pressed once the first file is on the PC: the second is not taken.
    prompts.cancelAtPercent = 1;
    EXPECT_EQ(maintenance.OnDefragDiskD(), 0);
    EXPECT_EQ(prompts.cancelsPressed.load(), 1);
    EXPECT_EQ(maintenance.lastDefragEnd, DefragEnd::Cancelled);
    EXPECT_EQ(Requests(4), 0);
    EXPECT_TRUE(prompts.MessageIds().empty()); // a Cancel is no failure to report
    ExpectFilesOnD();
    EXPECT_EQ(session.busyWindow.busy, 0);
}

TEST_F(DefragCancelTest, OnceTheFormatIsAskedForCancelIsGoneAndEveryFileGoesBack)
{
    StartWithFiles();
    // The bar passes 60 % only after the format, while the files go back.
    prompts.cancelAtPercent = 60;
    EXPECT_EQ(maintenance.OnDefragDiskD(), 1);
    EXPECT_EQ(prompts.cancelsPressed.load(), 0);
    EXPECT_EQ(maintenance.lastDefragEnd, DefragEnd::Done);
    EXPECT_EQ(Requests(4), 1);
    ExpectFilesOnD();
    // A request made meanwhile (the window's "stop now") is not taken either.
    EXPECT_TRUE(cancel.Closed());
    cancel.Request();
    EXPECT_FALSE(cancel.Requested());
}

} // namespace
