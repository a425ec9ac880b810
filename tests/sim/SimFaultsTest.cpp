// A download and an upload under each fault kind: the simulated terminal asks
// again for what broke on the way in, sends again what broke on the way out,
// and gives up a transfer that keeps failing, as a terminal would.

#include "SimFixture.h"

#include <QFileInfo>

#include <chrono>
#include <functional>
#include <thread>

namespace quendrel::sim::test {
namespace {

enum class Expect { Recovers, Fails };

struct FaultCase {
    const char* name;
    bool download; // else an upload
    std::function<void(FaultPlan&)> plan;
    Expect expect;
    // What the terminal (and the client) must have seen on the way.
    std::function<bool(const TerminalStats&, const SimTestClient&)> shown;
};

void PrintTo(const FaultCase& c, std::ostream* os)
{
    *os << c.name;
}

class SimFaults : public SimFixture, public ::testing::WithParamInterface<FaultCase> {
protected:
    void SetUp() override
    {
        TerminalConfig config;
        // Short waits keep the cases quick; the terminal still waits longer
        // for a reply than the client waits for a block, as on a real line.
        config.byteGapTimeoutMs = 100;
        config.replyTimeoutMs = 700;
        config.resultReplyTimeoutMs = 700;
        GetParam().plan(config.faults);
        StartTerminal(config);
        client->replyTimeoutMs = 300;
    }
};

QByteArray FaultContent()
{
    QByteArray a(3000, '\0');
    for (int i = 0; i < a.size(); ++i)
        a[i] = static_cast<char>((i * 11 + i / 512) & 0xFF);
    return a;
}
const QByteArray kContent = FaultContent();

TEST_P(SimFaults, TransferUnderFault)
{
    const FaultCase& c = GetParam();
    bool ok = false;
    if (c.download) {
        ok = client->SendTransfer(kTransferFile, DataFile("FAULT.DAT", kContent)) == 1;
    } else {
        // The file is put in place by hand, so only the upload crosses the faulty line.
        ASSERT_TRUE(PutFile(QStringLiteral("C:\\DATA\\FAULT.DAT"), kContent));
        const auto data = client->Request(3, "C:\\DATA\\FAULT.DAT");
        ok = data && data->mid(32) == kContent;
    }
    // The terminal ends its side in its own time (a give-up takes its waits).
    for (int i = 0; i < 300 && !c.shown(terminal->Stats(), *client); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const TerminalStats s = terminal->Stats();
    if (c.expect == Expect::Recovers) {
        EXPECT_TRUE(ok) << TraceLines().join(QLatin1Char('\n')).toStdString();
        if (c.download) {
            EXPECT_EQ(HostFile(QStringLiteral("C:\\DATA\\FAULT.DAT")), kContent);
        }
    } else {
        EXPECT_FALSE(ok);
        if (c.download) {
            EXPECT_FALSE(QFileInfo::exists(terminal->HostPath(QStringLiteral("C:\\DATA\\FAULT.DAT"))))
                << "a broken download leaves no file";
        }
    }
    EXPECT_TRUE(c.shown(s, *client)) << "rejected " << s.packetsRejected << ", resent " << s.packetsResent
                                     << ", given up " << s.transfersGivenUp << ", client timeouts " << client->timeouts
                                     << ", client rejects " << client->rejectsSent << "\n"
                                     << TraceLines().join(QLatin1Char('\n')).toStdString();
}

auto Incoming(std::function<void(FaultPlan&)> f)
{
    return [f](FaultPlan& p) {
        p.side = FaultSide::Incoming;
        f(p);
    };
}

// Incoming byte faults break the PC's blocks: the terminal answers 0 and the
// block comes again. Outgoing ones break the terminal's blocks: the client
// answers 0 (or times out) and the terminal sends again.
const FaultCase kCases[] = {
    {"CorruptDownload", true, Incoming([](FaultPlan& p) {
         p.seed = 3;
         p.corruptRate = 0.0005;
     }),
     Expect::Recovers, [](const TerminalStats& s, const SimTestClient&) { return s.packetsRejected > 0; }},
    {"CorruptUpload", false,
     [](FaultPlan& p) {
         p.seed = 3;
         p.corruptRate = 0.0005;
     },
     Expect::Recovers,
     [](const TerminalStats& s, const SimTestClient& c) { return s.packetsResent > 0 && c.rejectsSent > 0; }},
    {"DropDownload", true, Incoming([](FaultPlan& p) {
         p.seed = 5;
         p.dropRate = 0.0005;
     }),
     Expect::Recovers, [](const TerminalStats& s, const SimTestClient&) { return s.packetsRejected > 0; }},
    {"DropUpload", false,
     [](FaultPlan& p) {
         p.seed = 5;
         p.dropRate = 0.0005;
     },
     Expect::Recovers,
     [](const TerminalStats& s, const SimTestClient& c) { return s.packetsResent > 0 && c.timeouts > 0; }},
    {"DuplicateDownload", true, Incoming([](FaultPlan& p) {
         p.seed = 7;
         p.duplicateRate = 0.0005;
     }),
     Expect::Recovers, [](const TerminalStats& s, const SimTestClient&) { return s.packetsRejected > 0; }},
    {"DuplicateUpload", false,
     [](FaultPlan& p) {
         p.seed = 7;
         p.duplicateRate = 0.0005;
     },
     Expect::Recovers, [](const TerminalStats& s, const SimTestClient&) { return s.packetsResent > 0; }},
    // A late reply outlasts the client's wait; the client purges, waits again
    // and takes it: nothing is sent twice.
    {"LateReplyDownload", true,
     [](FaultPlan& p) {
         p.lateReplyEvery = 3;
         p.lateReplyMs = 450;
     },
     Expect::Recovers,
     [](const TerminalStats& s, const SimTestClient& c) { return c.timeouts > 0 && s.packetsRejected == 0; }},
    {"LateReplyUpload", false,
     [](FaultPlan& p) {
         p.lateReplyEvery = 2;
         p.lateReplyMs = 450;
     },
     Expect::Recovers, [](const TerminalStats&, const SimTestClient& c) { return c.timeouts > 0; }},
    // A terminal gone silent gets no further blocks (download) or no replies
    // (upload): it asks or sends again and then gives the transfer up.
    {"SilentDownload", true, [](FaultPlan& p) { p.silentAfterBytes = 600; }, Expect::Fails,
     [](const TerminalStats& s, const SimTestClient& c) { return s.transfersGivenUp == 1 && c.timeouts >= 5; }},
    {"SilentUpload", false, [](FaultPlan& p) { p.silentAfterBytes = 79; }, Expect::Fails,
     [](const TerminalStats& s, const SimTestClient&) { return s.transfersGivenUp == 1 && s.packetsResent >= 4; }},
    // The first packet, the CommandPacket, is rejected: the PC's transfer ends at once.
    {"RejectFirstDownload", true, [](FaultPlan& p) { p.rejectFirstPackets = 1; }, Expect::Fails,
     [](const TerminalStats& s, const SimTestClient&) { return s.packetsRejected == 1; }},
    {"RejectFirstUpload", false, [](FaultPlan& p) { p.rejectFirstPackets = 1; }, Expect::Fails,
     [](const TerminalStats& s, const SimTestClient&) { return s.packetsRejected == 1; }},
    // A pulled cable: the client sees the line hang up mid-transfer.
    {"PulledDownload", true, [](FaultPlan& p) { p.pullLineAfterBytes = 1000; }, Expect::Fails,
     [](const TerminalStats& s, const SimTestClient& c) { return s.lineClosed && c.lineDown; }},
    {"PulledUpload", false, [](FaultPlan& p) { p.pullLineAfterBytes = 55; }, Expect::Fails,
     [](const TerminalStats& s, const SimTestClient& c) { return s.lineClosed && c.lineDown; }},
    // Too many broken blocks in a row: the terminal gives up.
    {"HeavyCorruptionDownload", true, Incoming([](FaultPlan& p) {
         p.seed = 2;
         p.corruptRate = 0.02;
     }),
     Expect::Fails,
     [](const TerminalStats& s, const SimTestClient&) { return s.transfersGivenUp == 1 && s.packetsRejected >= 5; }},
    {"HeavyCorruptionUpload", false, [](FaultPlan& p) { p.corruptRate = 0.05; }, Expect::Fails,
     [](const TerminalStats& s, const SimTestClient&) { return s.transfersGivenUp == 1; }},
};

INSTANTIATE_TEST_SUITE_P(EachKind, SimFaults, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(SimFixture, SameSeedGivesTheSameFaultsEveryRun)
{
    auto run = [this] {
        TerminalConfig config;
        config.byteGapTimeoutMs = 100;
        config.replyTimeoutMs = 700;
        config.resultReplyTimeoutMs = 700;
        config.faults.seed = 11;
        config.faults.corruptRate = 0.001;
        StartTerminal(config);
        client->replyTimeoutMs = 300;
        EXPECT_TRUE(PutFile(QStringLiteral("C:\\DATA\\SEED.DAT"), kContent));
        const bool ok = client->Request(3, "C:\\DATA\\SEED.DAT").has_value();
        terminal->WaitForExchanges(1, 10000);
        const int resent = terminal->Stats().packetsResent;
        client.reset();
        terminal.reset();
        return std::make_pair(ok, resent);
    };
    const auto first = run();
    EXPECT_GT(first.second, 0);
    EXPECT_EQ(run(), first);
}

} // namespace
} // namespace quendrel::sim::test
