// The terminal's firmware update and the cradle version, as the user meets
// them with a simulated terminal in its cradle.

#include "ops/maintenance/FirmwareUpdate.h"
#include "link/CradlePort.h"
#include "ops/maintenance/CradleVersion.h"

#include "maintenance/MaintenanceFixture.h"
#include "res/MessageIds.h"

using namespace quendrel;
using namespace quendrel::test;

namespace {

// Differs from the 115200 used during the update, so a speed that was not put back is noticed.
constexpr int kStoredBaud = 9600;

class FirmwareUpdateTest : public MaintenanceFixture {
protected:
    void SetUp() override
    {
        MaintenanceFixture::SetUp();
        settings.baudRate = kStoredBaud;
        QDir().mkpath(CompanionPath(QStringLiteral("DP")));
        QFile writer(CompanionPath(QStringLiteral("DP/SST_RW.tzp")));
        ASSERT_TRUE(writer.open(QIODevice::WriteOnly));
        writer.write("flash writer program");
        kernel = PcFile(QStringLiteral("KERNEL.bin"), QByteArray(64, '\x5a'));
        // The line speed at every question, and what the terminal had seen by then.
        prompts.onAsk = [this](int id) {
            const auto stats = terminal->Stats();
            asked.push_back({id, session.link ? static_cast<int>(session.link->Transport()->Settings().baudRate) : 0,
                             Requests(16), Requests(4), Requests(17), stats.kernelReceived});
        };
    }
    // A terminal of that family, with a file on C: that the update erases; its
    // probes are refused, so any probe would fail the connect.
    void StartFamily(std::uint16_t major, std::uint16_t minor)
    {
        sim::TerminalConfig config;
        config.firmwareMajor = major;
        config.firmwareMinor = minor;
        config.traceFile = PcPath(QStringLiteral("terminal-%1.trace").arg(minor));
        config.forcedReply[101] = 0;
        StartTerminal(config);
        TerminalFile(QStringLiteral("C:\\DATA\\OLD.TXT"), "old");
    }
    void ExpectCleanWayOut()
    {
        ASSERT_TRUE(session.link);
        EXPECT_EQ(session.link->Transport()->Settings().baudRate, static_cast<std::uint32_t>(kStoredBaud));
        EXPECT_EQ(session.busyWindow.busy, 0);
        // The connect without a probe was the update's own: the next one probes,
        // and this terminal refuses probes.
        EXPECT_EQ(session.link->Connect(1), 0);
    }

    // The place, among the blocks the terminal received, of the first one that
    // carries content; -1 when none does.
    int FirstBlockWith(std::uint16_t minor, const QByteArray& content) const
    {
        QFile trace(PcPath(QStringLiteral("terminal-%1.trace").arg(minor)));
        if (!trace.open(QIODevice::ReadOnly))
            return -1;
        int block = 0;
        const QByteArray tag = " PC>T BLK ";
        for (const QByteArray& line : trace.readAll().split('\n')) {
            const qsizetype at = line.indexOf(tag);
            if (at < 0)
                continue;
            if (QByteArray::fromHex(line.mid(at + tag.size())).contains(content))
                return block;
            ++block;
        }
        return -1;
    }

    struct AskedAt {
        // Filled by position in the hook of SetUp, so the order here has to match: id, speed, then
        // the counts of requests 16, 4 and 17.
        int id, baud, firmwareRequests, formats, flashes;
        bool kernelReceived;
    };
    std::vector<AskedAt> asked;
    QString kernel;
};

TEST_F(FirmwareUpdateTest, KnownFamiliesGetFormatFlashWriterKernelAndFlashInThatOrder)
{
    for (const std::uint16_t minor : {10113, 10121}) {
        SCOPED_TRACE(minor);
        StartFamily(191, minor);
        prompts.fileChoices = {kernel};
        prompts.answers = {Answer::Ok, Answer::Ok};
        prompts.safeDefaults.clear();
        EXPECT_EQ(OnFirmwareUpdate(session), 1);
        EXPECT_EQ(prompts.MessageIds(), std::vector<int>{msg::kUpdateComplete});
        ASSERT_EQ(asked.size(), 2U);
        // Neither question, both of which destroy something, defaults to OK.
        EXPECT_EQ(prompts.safeDefaults, (std::vector<bool>{true, true}));
        // Before the first question nothing was asked of the terminal, at 115200 baud.
        EXPECT_EQ(asked[0].id, msg::kUpdateQuestion);
        EXPECT_EQ(asked[0].baud, 115200);
        EXPECT_EQ(asked[0].firmwareRequests, 0);
        // Before the last one: the firmware numbers, the format, both files; no flash yet.
        EXPECT_EQ(asked[1].id, msg::kFlashQuestion);
        EXPECT_EQ(asked[1].baud, 115200);
        EXPECT_EQ(asked[1].firmwareRequests, 1);
        EXPECT_EQ(asked[1].formats, 1);
        EXPECT_TRUE(asked[1].kernelReceived);
        EXPECT_EQ(asked[1].flashes, 0);
        // The format came before the flash writer, which is on C: now.
        EXPECT_EQ(TerminalContent(QStringLiteral("C:\\PROGRAM\\ROMWRITE.TZP")), QByteArray("flash writer program"));
        EXPECT_FALSE(TerminalContent(QStringLiteral("C:\\DATA\\OLD.TXT")));
        // The flash writer went over the line before the kernel.
        const int writerAt = FirstBlockWith(minor, "flash writer program");
        const int kernelAt = FirstBlockWith(minor, QByteArray(16, '\x5a'));
        EXPECT_GE(writerAt, 0);
        EXPECT_LT(writerAt, kernelAt);
        EXPECT_TRUE(terminal->Stats().flashStarted);
        ExpectCleanWayOut();
        TearDown();
        prompts.Clear();
        asked.clear();
    }
}

TEST_F(FirmwareUpdateTest, AnotherFamilyStopsAfterTheVersionRequestAndFormatsNothing)
{
    for (const auto& [major, minor] :
         std::vector<std::pair<std::uint16_t, std::uint16_t>>{{191, 10200}, {190, 10113}}) {
        SCOPED_TRACE(minor);
        StartFamily(major, minor);
        prompts.fileChoices = {kernel};
        prompts.answers = {Answer::Ok};
        EXPECT_EQ(OnFirmwareUpdate(session), 0);
        EXPECT_EQ(prompts.MessageIds(), (std::vector<int>{msg::kFlashWriterMissing, msg::kUpdateNotComplete}));
        EXPECT_EQ(Requests(16), 1);
        EXPECT_EQ(Requests(4), 0);
        EXPECT_EQ(TerminalContent(QStringLiteral("C:\\DATA\\OLD.TXT")), QByteArray("old"));
        ExpectCleanWayOut();
        TearDown();
        prompts.Clear();
    }
}

TEST_F(FirmwareUpdateTest, CancelAtEachQuestionEndsWithTheLineBackAtItsSpeed)
{
    struct Case {
        const char* where;
        std::deque<Answer> answers;
        std::deque<std::optional<QString>> files;
        int requestsBeforeFlash; // requests 16 and 4 that went out
    };
    const std::vector<Case> cases{
        {"update question", {Answer::Cancel}, {kernel}, 0},
        {"file dialog", {Answer::Ok}, {std::nullopt}, 0},
        {"flash question", {Answer::Ok, Answer::Cancel}, {kernel}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        StartFamily(191, 10113);
        prompts.answers = c.answers;
        prompts.fileChoices = c.files;
        EXPECT_EQ(OnFirmwareUpdate(session), 0);
        EXPECT_EQ(prompts.MessageIds(), std::vector<int>{msg::kUpdateNotComplete});
        EXPECT_EQ(Requests(16) + Requests(4), c.requestsBeforeFlash);
        EXPECT_EQ(Requests(17), 0);
        if (c.requestsBeforeFlash == 0) {
            EXPECT_EQ(terminal->Stats().bytesReceived, 0); // the connect did not even probe
        }
        ExpectCleanWayOut();
        TearDown();
        prompts.Clear();
    }
}

TEST_F(FirmwareUpdateTest, EveryFileCheckComesBeforeDiskCIsFormatted)
{
    // What would stop a download, each named in its message, before C: is wiped.
    struct Case {
        const char* what;
        std::function<void()> arrange;
        QString kernelName; // the file chosen
        int messageId;      // the first message; 0: a text of its own
        QString named;      // what that message names
    };
    const QString writer = CompanionPath(QStringLiteral("DP/SST_RW.tzp"));
    const Case cases[] = {
        {"no flash writer", [&] { ASSERT_TRUE(QFile::remove(writer)); }, QStringLiteral("KERNEL.bin"),
         msg::kFlashWriterMissing, QStringLiteral("DP/SST_RW.tzp")},
        {"a kernel name longer than 8.3", [] {}, QStringLiteral("kernel_v2_01.bin"), msg::kFileNameTooLong,
         QStringLiteral("kernel_v2_01.bin")},
        {"a kernel that cannot be read", [] {}, QStringLiteral("GONE.bin"), 0, QStringLiteral("GONE.bin")},
    };
    StartFamily(191, 10121);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        const QString chosen = c.kernelName == QStringLiteral("GONE.bin")
                                   ? PcPath(c.kernelName)
                                   : PcFile(c.kernelName, QByteArray(64, '\x5a'));
        prompts.fileChoices = {chosen};
        prompts.answers = {Answer::Ok};
        EXPECT_EQ(OnFirmwareUpdate(session), 0);
        ASSERT_EQ(prompts.MessageIds().size(), 2U);
        EXPECT_EQ(prompts.MessageIds().front(), c.messageId);
        EXPECT_EQ(prompts.MessageIds().back(), msg::kUpdateNotComplete);
        EXPECT_TRUE(prompts.MessageTexts().front().contains(c.named)) << prompts.MessageTexts().front().toStdString();
        EXPECT_EQ(Requests(4), 0);
        EXPECT_FALSE(terminal->Stats().kernelReceived);
        EXPECT_EQ(TerminalContent(QStringLiteral("C:\\DATA\\OLD.TXT")), QByteArray("old"));
        ExpectCleanWayOut();
        prompts.Clear();
        asked.clear();
        QFile(writer).open(QIODevice::WriteOnly); // back for the next case
    }
}

TEST_F(FirmwareUpdateTest, AFailedConnectClearsTheProbeSkip)
{
    settings.portChoice = 1;
    settings.serialDevice = PcPath(QStringLiteral("no-such-tty"));
    EXPECT_EQ(OnFirmwareUpdate(session), 0);
    EXPECT_FALSE(session.link);
    EXPECT_TRUE(prompts.Saw(msg::kConnectFail));
    EXPECT_FALSE(prompts.Saw(msg::kUpdateNotComplete));
    // The next connect probes: this terminal refuses probes, so it fails.
    StartFamily(191, 10121);
    EXPECT_EQ(session.ConnectLink(0), 0);
}

TEST_F(FirmwareUpdateTest, OverUsbTheLineIsNeverReopened)
{
    StartFamily(191, 10113);
    settings.portChoice = 0;
    settings.usbDevice = terminal->DevicePath();
    prompts.fileChoices = {kernel};
    prompts.answers = {Answer::Ok, Answer::Ok};
    CradleTransport* transportAtQuestion = nullptr;
    prompts.onAsk = [&](int) { transportAtQuestion = session.link ? session.link->Transport() : nullptr; };
    EXPECT_EQ(OnFirmwareUpdate(session), 1);
    ASSERT_TRUE(session.link);
    EXPECT_EQ(session.link->Transport(), transportAtQuestion);
    EXPECT_EQ(session.busyWindow.busy, 0);
}

class CradleVersionTest : public MaintenanceFixture {};

TEST_F(CradleVersionTest, TheVersionNeedsFirmwareAbove200AndACradleThatAnswers)
{
    struct Case {
        int level, cradle;
        int result;
        std::vector<int> messages;
    };
    const std::vector<Case> cases{
        {200, 15, 0, {msg::kFirmwareTooOld}}, {201, 0, 0, {msg::kNoCradle}}, {201, 15, 15, {0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level * 1000 + c.cradle);
        sim::TerminalConfig config;
        config.firmwareLevel = c.level;
        config.cradleVersion = c.cradle;
        StartTerminal(config);
        EXPECT_EQ(OnCradleVersion(session), c.result);
        EXPECT_EQ(prompts.MessageIds(), c.messages);
        TearDown();
        prompts.Clear();
    }
    // The dialog's text: two blanks before the number, one after it.
    EXPECT_EQ(CradleVersionText(15), QStringLiteral("Cradle F/W Version  1.5 "));
    EXPECT_EQ(CradleVersionText(12), QStringLiteral("Cradle F/W Version  1.2 "));
}

} // namespace
