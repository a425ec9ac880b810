// The faults of a terminal that would keep the PC busy for ever, or hand it
// what no terminal should: a file that exists whatever the PC says, a flash
// writer it never keeps, waits without end, lengths beyond its data, listings
// of hostile, doubled or countless names, results of the wrong kind and disk
// numbers no disk has.

#include "SimFixture.h"

#include "link/LinkChecksum.h"
#include "link/LinkTypes.h"
#include "sim/SimOptions.h"

#include <cstring>

namespace quendrel::sim::test {
namespace {

class SimStuck : public SimFixture {
protected:
    // The result is SendTransfer's: 1 when the file went through, 0 when the exchange broke down,
    // otherwise the terminal's own code, so a refusal can be told from a dead line.
    int SendData(const QByteArray& name, const QByteArray& content, bool overwrite)
    {
        return client->SendTransfer(kTransferFile, DataFile(name, content, overwrite));
    }
    // A failed request and an empty listing both give an empty vector, so callers assert the count
    // before they index.
    std::vector<DirRecord> List(const QByteArray& folder)
    {
        const auto data = client->Request(0, folder);
        std::vector<DirRecord> records;
        if (!data)
            return records;
        // The division drops an incomplete record at the end, which keeps the copy below within
        // the received data.
        records.resize(static_cast<std::size_t>(data->size()) / sizeof(DirRecord));
        std::memcpy(records.data(), data->constData(), records.size() * sizeof(DirRecord));
        return records;
    }
};

TEST_F(SimStuck, AFileThatExistsForeverRefusesEvenAnOverwrite)
{
    TerminalConfig config;
    config.existsForever = true;
    StartTerminal(config);
    // The fault bites only once the file is there: the first send still creates it, and without
    // that the refusals below would prove nothing.
    ASSERT_EQ(SendData("A.TXT", "first", false), 1);
    EXPECT_EQ(SendData("A.TXT", "second", false), kReplyFileExists);
    EXPECT_EQ(SendData("A.TXT", "second", true), kReplyFileExists);
    // A refusal must also leave the disk alone, so the first content has to survive both later
    // sends.
    EXPECT_EQ(HostFile(QStringLiteral("C:\\DATA\\A.TXT")), QByteArray("first"));
}

TEST_F(SimStuck, AForgottenFlashWriterIsAskedForAfterEveryFile)
{
    TerminalConfig config;
    config.flashWriterPresent = false;
    config.forgetFlashWriter = true;
    StartTerminal(config);
    // The header's length of 3 matches the three content bytes "fw!" that follow it.
    const QByteArray writer = SimTestClient::FileHeader(0, "ROMWrite.tzp", 3, kDate2006, kTime102030, true) + "fw!";
    // The terminal takes the writer each time with 1 and still reports it missing afterwards;
    // repeating the round shows that sending it again never settles the matter.
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(client->SendTransfer(kTransferFile, writer), 1);
        EXPECT_EQ(SendData("A.TXT", "data", true), kReplyFlashWriterMissing);
        EXPECT_EQ(client->SendRequest(19, {}), kReplyFlashWriterMissing);
    }
    EXPECT_FALSE(terminal->Config().flashWriterPresent);
}

TEST_F(SimStuck, EndlessWaitsStopOnlyWhenThePcMovesOn)
{
    TerminalConfig config;
    config.waitForever = true;
    config.waitMs = 10;
    StartTerminal(config);
    // The 51st wait reply in a row makes AwaitReply return -1, which SendTransfer turns into 0.
    // The reply is counted before the limit is tested, so waitRepliesSeen ends above 50.
    client->maxWaits = 50;
    EXPECT_EQ(client->SendRequest(19, {}), 0) << "the waits never ended";
    EXPECT_GT(client->waitRepliesSeen, 50);
    // The PC gives up and asks something else: the terminal leaves its wait
    // without a verdict for the old request and serves the new one.
    Reconfigure([](TerminalConfig& c) { c.waitForever = false; });
    const auto version = client->Request(19, {});
    ASSERT_TRUE(version);
    EXPECT_EQ(static_cast<std::uint8_t>(version->at(0)), 101);
}

TEST_F(SimStuck, LengthsBeyondTheDataStopShortOrAreFilledWithZeros)
{
    TerminalConfig config;
    config.announceExtra = 1000;
    StartTerminal(config);
    ASSERT_TRUE(PutFile(QStringLiteral("C:\\DATA\\A.TXT"), "abc"));
    client->replyTimeoutMs = 300;
    // This request is meant to fail, so the limits are short: the second bad or missing block in a
    // row ends ReceiveTransfer, after 300 ms of waiting for each at most.
    client->maxRetries = 2;
    EXPECT_FALSE(client->Request(19, {})) << "the announced rest never comes";

    Reconfigure([](TerminalConfig& c) { c.fillAnnounced = true; });
    const auto version = client->Request(19, {});
    ASSERT_TRUE(version);
    // The real answer is 5 bytes long; the zeros make up the 1000 that were announced on top.
    EXPECT_EQ(version->size(), 5 + 1000);
    EXPECT_EQ(version->mid(5), QByteArray(1000, '\0'));
    // An uploaded file's header claims the same.
    const auto file = client->Request(3, "C:\\DATA\\A.TXT");
    ASSERT_TRUE(file);
    // The length field sits at offset 14, where FileHeader puts it too, and counts the 3 bytes of
    // "abc" plus the extra 1000, but not the 32 bytes of the header.
    EXPECT_EQ(LoadLe32(reinterpret_cast<const std::uint8_t*>(file->constData()) + 14), 3u + 1000u);
    EXPECT_EQ(file->size(), 32 + 3 + 1000);
}

TEST_F(SimStuck, ListingFaultsAddHostileDoubledAndMadeUpNames)
{
    TerminalConfig config;
    config.controlCharNames = true;
    config.duplicateNames = true;
    StartTerminal(config);
    ASSERT_TRUE(PutFile(QStringLiteral("C:\\DATA\\A.TXT"), "a"));
    std::vector<DirRecord> records = List("C:\\DATA");
    // One real file yields three records: itself, its double and the made-up name.
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].JoinedName(), QStringLiteral("A.TXT"));
    EXPECT_EQ(records[1].JoinedName(), QStringLiteral("A.TXT"));
    // The name holds terminal escape sequences, one setting a window title and one clearing the
    // screen. The literal is split after \x9b because the 2 is a hex digit too and would otherwise
    // become part of the escape.
    EXPECT_EQ(records[2].JoinedName(), QString::fromLatin1("\x1b]0;PWN\x07.\x9b"
                                                           "2J"));

    Reconfigure([](TerminalConfig& c) {
        c.controlCharNames = false;
        c.duplicateNames = false;
        c.listingRecords = 40000;
    });
    records = List("C:\\DATA");
    ASSERT_EQ(records.size(), 40000u);
    EXPECT_EQ(records[0].JoinedName(), QStringLiteral("A.TXT"));
    // The real file counts towards the 40000, so the made-up names fill the rest, and the last one
    // carries its own index, 39999.
    EXPECT_EQ(records[39999].JoinedName(), QStringLiteral("R0039999.DAT"));
}

TEST_F(SimStuck, ResultsOfTheWrongKindAndImpossibleDiskNumbers)
{
    TerminalConfig config;
    // The key is the request code: only the answer to request 3 changes its type. The client
    // accepts whatever type arrives and just records it.
    config.resultType[3] = kTransferReplyData;
    config.reportedDiskInfo = std::array<std::int32_t, 5>{-5, 100, 200, 7, -1};
    StartTerminal(config);
    ASSERT_TRUE(PutFile(QStringLiteral("C:\\DATA\\A.TXT"), "a"));
    ASSERT_TRUE(client->Request(3, "C:\\DATA\\A.TXT"));
    EXPECT_EQ(client->receivedType, kTransferReplyData);
    const auto info = client->Request(5, {});
    ASSERT_TRUE(info);
    const auto* p = reinterpret_cast<const std::uint8_t*>(info->constData());
    // The five numbers follow one leading byte, four bytes each, so number i starts at 1 + 4 * i:
    // offset 1 holds the first (-5) and offset 9 the third (200). LoadLe32 gives an unsigned
    // value, hence the cast to get the sign back.
    EXPECT_EQ(static_cast<std::int32_t>(LoadLe32(p + 1)), -5);
    EXPECT_EQ(static_cast<std::int32_t>(LoadLe32(p + 9)), 200);
}

TEST(SimStuckOptions, EveryFaultHasItsOption)
{
    SimOptions o;
    QString error;
    ASSERT_TRUE(ParseSimOptions({QStringLiteral("--exists-forever"), QStringLiteral("--forget-flash-writer"),
                                 QStringLiteral("--wait-forever"), QStringLiteral("--announce-extra=4294967295"),
                                 QStringLiteral("--fill-announced"), QStringLiteral("--control-char-names"),
                                 QStringLiteral("--duplicate-names"), QStringLiteral("--listing-records=40000"),
                                 QStringLiteral("--result-type=0:3"), QStringLiteral("--disk-info=-1,2,3,4,-5")},
                                &o, &error))
        << error.toStdString();
    EXPECT_TRUE(o.config.existsForever);
    EXPECT_TRUE(o.config.forgetFlashWriter);
    // No option here clears this flag by name; forgetting the writer implies that none is present
    // at the start.
    EXPECT_FALSE(o.config.flashWriterPresent);
    EXPECT_TRUE(o.config.waitForever);
    // The largest 32-bit value must come through whole, neither clipped nor refused as negative.
    EXPECT_EQ(o.config.announceExtra, 0xFFFFFFFFu);
    EXPECT_TRUE(o.config.fillAnnounced);
    EXPECT_TRUE(o.config.controlCharNames);
    EXPECT_TRUE(o.config.duplicateNames);
    EXPECT_EQ(o.config.listingRecords, 40000);
    EXPECT_EQ(o.config.resultType.at(0), 3);
    ASSERT_TRUE(o.config.reportedDiskInfo);
    EXPECT_EQ((*o.config.reportedDiskInfo)[4], -5);
    // In turn a negative count, a code without its type, three disk numbers instead of five, and
    // no number at all. Each is parsed alone, so one refusal cannot hide that another was let
    // through.
    for (const char* bad : {"--announce-extra=-1", "--result-type=3", "--disk-info=1,2,3", "--listing-records=x"}) {
        SimOptions ignored;
        EXPECT_FALSE(ParseSimOptions({QString::fromLatin1(bad)}, &ignored, &error)) << bad;
    }
    for (const char* name : {"--exists-forever", "--forget-flash-writer", "--wait-forever", "--announce-extra=BYTES",
                             "--fill-announced", "--control-char-names", "--duplicate-names", "--listing-records=N",
                             "--result-type=CODE:TYPE", "--disk-info="})
        EXPECT_TRUE(SimOptionsHelp().contains(QLatin1String(name))) << name;
}

} // namespace
} // namespace quendrel::sim::test
