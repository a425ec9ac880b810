// Files of 0 to 256 KiB moved both ways through a terminal whose line corrupts,
// drops and duplicates bytes, answers late, falls silent or is pulled, each
// with a fixed seed. Every transfer must end in a good file or a reported
// failure; a failed receive leaves nothing where the good file was expected.
//
// The short run (CI) moves each size once per fault; QUENDREL_SOAK_ROUNDS=N
// repeats the whole run N times with further seeds and random sizes.

#include "base/Platform.h"
#include "ops/project/DataReceiver.h"
#include "res/MessageIds.h"
#include "soak/SoakStage.h"

#include <QDir>
#include <QFileInfo>

#include <iostream>

namespace quendrel::test {
namespace {

struct FaultCase {
    const char* name;
    sim::FaultPlan plan;
    bool mustSucceed;    // no fault at all: every transfer succeeds
    bool faultsMustShow; // byte faults: the terminal must have rejected or resent something
};

// Test names and failure messages show the case by its name.
void PrintTo(const FaultCase& c, std::ostream* os)
{
    *os << c.name;
}

sim::FaultPlan Plan(std::uint32_t seed, double corrupt, double drop, double duplicate)
{
    sim::FaultPlan p;
    p.seed = seed;
    p.corruptRate = corrupt;
    p.dropRate = drop;
    p.duplicateRate = duplicate;
    p.side = sim::FaultSide::Both;
    return p;
}

std::vector<FaultCase> Cases()
{
    sim::FaultPlan late = Plan(11, 0, 0, 0);
    late.lateReplyMs = 700;
    late.lateReplyEvery = 9;
    sim::FaultPlan silent = Plan(12, 0, 0, 0);
    silent.silentAfterBytes = 3000;
    sim::FaultPlan pulled = Plan(13, 0, 0, 0);
    pulled.pullLineAfterBytes = 2500;
    sim::FaultPlan mixed = Plan(14, 5e-5, 5e-5, 5e-5);
    mixed.lateReplyMs = 700;
    mixed.lateReplyEvery = 23;
    return {
        {"Clean", Plan(10, 0, 0, 0), true, false},
        {"Corrupted", Plan(21, 2e-4, 0, 0), false, true},
        {"Dropped", Plan(22, 0, 1e-4, 0), false, true},
        {"Duplicated", Plan(23, 0, 0, 1e-4), false, true},
        {"LateReplies", late, false, false},
        {"Silence", silent, false, false},
        {"PulledLine", pulled, false, false},
        {"Mixed", mixed, false, true},
    };
}

struct Tally {
    int succeeded = 0;
    int failedReported = 0;
    int corruptedAsSuccess = 0; // must stay 0
    int failedUnreported = 0;   // must stay 0
    int strayFiles = 0;         // must stay 0: a temporary file left, or a destination changed by a failure
    long faultEffects = 0;      // packets the terminal rejected or sent again, transfers it gave up
};

class TransferSoak : public SoakStage, public ::testing::WithParamInterface<FaultCase> {
protected:
    void CountTerminalEffects()
    {
        const sim::TerminalStats s = terminal->Stats();
        tally.faultEffects += s.packetsRejected + s.packetsResent + s.transfersGivenUp;
    }
    // After a failure the terminal may still be finishing its side: start afresh.
    void Recover()
    {
        CountTerminalEffects();
        ASSERT_NO_FATAL_FAILURE(StartTerminal());
    }

    void Download(const QString& name, const QByteArray& content)
    {
        const QString pc = PcPath(name);
        ASSERT_TRUE(WriteFile(pc, content));
        SetFaults(GetParam().plan);
        const int r = session.link->DownloadFile(pc, QStringLiteral("C:\\Data"), 1, 0, false);
        SetFaults({});
        const std::optional<QByteArray> stored = ReadFile(terminal->HostPath(QStringLiteral("C:\\Data\\") + name));
        if (r == 1) {
            if (stored == content) {
                ++tally.succeeded;
            } else {
                ++tally.corruptedAsSuccess;
                ADD_FAILURE() << "download of " << content.size() << " bytes reported success";
            }
            return;
        }
        // A failed download is reported by its result code; the user saw why.
        ++tally.failedReported;
        ASSERT_NO_FATAL_FAILURE(Recover());
    }

    void Upload(const QString& name, const QByteArray& content)
    {
        const QString host = terminal->HostPath(QStringLiteral("C:\\Data\\") + name);
        ASSERT_FALSE(host.isEmpty());
        ASSERT_TRUE(QDir().mkpath(QFileInfo(host).path()) && WriteFile(host, content));
        const QByteArray previous = "the good file from yesterday\r\n";
        const QString dest = PcPath(name);
        ASSERT_TRUE(WriteFile(dest, previous));
        prompts.Clear();

        SetFaults(GetParam().plan);
        DataReceiver receiver(session);
        const ReceiveOutcome outcome =
            receiver.OnReceiveDataFile({name, QFileInfo(dest).path(), ReceiveMode::NewOverwrite, {}});
        SetFaults({});

        const std::optional<QByteArray> after = ReadFile(dest);
        if (QFile::exists(platform::TemporaryTransferFile())) {
            ++tally.strayFiles;
            ADD_FAILURE() << "the temporary file was left behind";
        }
        if (outcome == ReceiveOutcome::Received) {
            if (after == content) {
                ++tally.succeeded;
            } else {
                ++tally.corruptedAsSuccess;
                ADD_FAILURE() << "receive of " << content.size() << " bytes reported success";
            }
            return;
        }
        if (prompts.Saw(msg::kFileUploadFail) || prompts.Saw(msg::kConnectFailCheckPort) ||
            prompts.Saw(msg::kNotConnect)) {
            ++tally.failedReported;
        } else {
            ++tally.failedUnreported;
            ADD_FAILURE() << "a failed receive showed nothing";
        }
        if (after != previous) {
            ++tally.strayFiles;
            ADD_FAILURE() << "a failed receive changed the destination";
        }
        ASSERT_NO_FATAL_FAILURE(Recover());
    }

    Tally tally;
};

TEST_P(TransferSoak, EveryTransferEndsGoodOrReported)
{
    settings.addCarriageReturn = 1;
    settings.addLineFeed = 1;
    settings.deleteAfterReceive = 0;
    const long rounds = std::max(1L, EnvNumber("QUENDREL_SOAK_ROUNDS", 1));
    const FaultCase& fault = GetParam();
    std::vector<int> sizes{0, 1, 511, 512, 513, 4096, 65536};
    // The largest size goes through the clean line and the byte faults; the
    // time-outs of the others would only repeat what the smaller sizes show.
    if (fault.mustSucceed || fault.faultsMustShow)
        sizes.push_back(256 * 1024);
    std::mt19937 random(fault.plan.seed);
    int n = 0;
    for (long round = 0; round < rounds; ++round) {
        std::vector<int> roundSizes = sizes;
        if (round > 0)
            for (int i = 0; i < 4; ++i)
                roundSizes.push_back(static_cast<int>(random() % (256 * 1024 + 1)));
        for (int size : roundSizes) {
            const QByteArray content = SeededContent(size, static_cast<std::uint32_t>(round * 1000 + size));
            const QString name = QStringLiteral("S%1.DAT").arg(n++, 7, 10, QLatin1Char('0'));
            ASSERT_NO_FATAL_FAILURE(Download(name, content));
            ASSERT_NO_FATAL_FAILURE(Upload(name, content));
            // The disks stay nearly empty, so a long run never meets a full disk.
            QFile::remove(terminal->HostPath(QStringLiteral("C:\\Data\\") + name));
            QFile::remove(PcPath(name));
        }
    }
    CountTerminalEffects();
    std::cout << "soak " << fault.name << ": " << tally.succeeded << " succeeded, " << tally.failedReported
              << " failed and reported, " << tally.corruptedAsSuccess << " corrupted but reported as success, "
              << tally.failedUnreported << " failed silently, " << tally.strayFiles << " stray files, "
              << tally.faultEffects << " packets rejected/resent by the terminal" << std::endl;
    RecordProperty("succeeded", tally.succeeded);
    RecordProperty("failed_reported", tally.failedReported);
    RecordProperty("corrupted_as_success", tally.corruptedAsSuccess);
    EXPECT_EQ(tally.corruptedAsSuccess, 0);
    EXPECT_EQ(tally.failedUnreported, 0);
    EXPECT_EQ(tally.strayFiles, 0);
    if (fault.mustSucceed) {
        EXPECT_EQ(tally.failedReported, 0);
    }
    if (fault.faultsMustShow) {
        EXPECT_GT(tally.faultEffects, 0) << "the faults never touched a packet";
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, TransferSoak, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<FaultCase>& p) { return std::string(p.param.name); });

} // namespace
} // namespace quendrel::test
