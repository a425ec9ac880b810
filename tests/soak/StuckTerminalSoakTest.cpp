// The fault mix of a terminal that would keep the program busy for ever or
// hands it what no terminal should: one fault after another (file exists for
// ever, the flash writer forgotten, endless waits, lengths far beyond the data,
// hostile, doubled and countless names, results of the wrong type), each met
// by the operations of a working day: a file sent over an existing one with the
// overwrite answered OK, a file fetched over an old copy, a folder listed.
// Every operation must end within its bound, a failure must be reported, and
// both sides must keep the old file or the complete new one, with no
// temporary file left. On the soak clock, so the half-minute bounds pass in
// seconds.
//
// QUENDREL_SOAK_ROUNDS=N runs the mix N times over.

#include "base/Platform.h"
#include "link/LinkVocabulary.h"
#include "link/TransferLimits.h"
#include "ops/remote/TerminalFileOps.h"
#include "ops/remote/TerminalListing.h"
#include "res/MessageIds.h"
#include "soak/SoakStage.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <functional>
#include <iostream>

namespace quendrel::test {
namespace {

struct StuckFault {
    const char* name;
    std::function<void(sim::TerminalConfig&)> apply;
};

std::vector<StuckFault> Faults()
{
    return {
        {"ExistsForever", [](sim::TerminalConfig& c) { c.existsForever = true; }},
        {"ForgetsTheFlashWriter",
         [](sim::TerminalConfig& c) {
             c.flashWriterPresent = false;
             c.forgetFlashWriter = true;
         }},
        // The soak clock moves only while the line is silent: wait replies a
        // little further apart than its grace move it about a second each,
        // within the block deadline, so the bound of all waits ends them.
        {"WaitsForEver",
         [](sim::TerminalConfig& c) {
             c.waitForever = true;
             c.waitMs = 150;
         }},
        {"AnnouncesBeyondItsData", [](sim::TerminalConfig& c) { c.announceExtra = 100000; }},
        {"Announces4GiB",
         [](sim::TerminalConfig& c) {
             c.announceExtra = 0xFFFFFF00u;
             c.fillAnnounced = true;
         }},
        {"HostileNames", [](sim::TerminalConfig& c) { c.controlCharNames = true; }},
        {"DoubledNames", [](sim::TerminalConfig& c) { c.duplicateNames = true; }},
        {"CountlessNames", [](sim::TerminalConfig& c) { c.listingRecords = 40000; }},
        {"WrongResultTypes",
         [](sim::TerminalConfig& c) {
             c.resultType = {{3, 5}, {0, 3}};
         }},
    };
}

// What one operation may take on the soak clock: the longest bound of one
// exchange (the waits) with room for the probe, the flash-writer rounds and
// the mandated pauses around it.
constexpr std::int64_t kOperationBoundMs = (kMaxWaitSeconds + 30) * 1000;
// And in real time: a loop that makes the clock stand still is caught too.
constexpr qint64 kOperationRealBoundMs = 30000;

struct Tally {
    int done = 0;
    int failedReported = 0;
    int failedUnreported = 0; // must stay 0
    int overBound = 0;        // must stay 0
    int strayFiles = 0;       // must stay 0: a temporary file, or a side that is neither old nor new
};

class StuckTerminalSoak : public SoakStage {
protected:
    void SetUp() override
    {
        SoakStage::SetUp();
        // The flash writer the terminal may ask for, where the link looks for it.
        companion.companionPath = PcPath(QStringLiteral("companion"));
        ASSERT_TRUE(QDir().mkpath(PcPath(QStringLiteral("companion/DP"))));
        ASSERT_TRUE(WriteFile(PcPath(QStringLiteral("companion/DP/SST_RW.tzp")), "flash writer"));
    }
    void StartFaulty(const StuckFault& fault)
    {
        ASSERT_NO_FATAL_FAILURE(StartTerminal());
        sim::TerminalConfig c = terminal->Config();
        fault.apply(c);
        terminal->SetConfig(c);
    }
    void PutTerminalFile(const QString& terminalPath, const QByteArray& content)
    {
        const QString host = terminal->HostPath(terminalPath);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(host).path()) && WriteFile(host, content));
    }
    // Runs one operation, checks its bounds and counts its outcome: `ok` is
    // its own verdict, `reported` whether a failure reached the user.
    void Measure(const char* fault, const char* what, const std::function<bool()>& operation,
                 const std::function<bool()>& reported)
    {
        prompts.Clear();
        const std::int64_t start = clock.MonotonicMs();
        QElapsedTimer real;
        real.start();
        const bool ok = operation();
        const std::int64_t took = clock.MonotonicMs() - start;
        if (took > kOperationBoundMs || real.elapsed() > kOperationRealBoundMs) {
            ++tally.overBound;
            ADD_FAILURE() << fault << ": " << what << " took " << took << " ms on the clock, " << real.elapsed()
                          << " ms of real time";
        }
        if (QFile::exists(platform::TemporaryTransferFile())) {
            ++tally.strayFiles;
            ADD_FAILURE() << fault << ": " << what << " left the temporary file";
        }
        if (ok) {
            ++tally.done;
        } else if (reported()) {
            ++tally.failedReported;
        } else {
            ++tally.failedUnreported;
            ADD_FAILURE() << fault << ": " << what << " failed without a word";
        }
    }
    void CheckSide(const char* fault, const char* what, const std::optional<QByteArray>& now, const QByteArray& old,
                   const QByteArray& fresh)
    {
        if (now == old || now == fresh)
            return;
        ++tally.strayFiles;
        ADD_FAILURE() << fault << ": after " << what << " a side holds neither the old file nor the new one";
    }

    void RunMix(const StuckFault& fault, int round)
    {
        ASSERT_NO_FATAL_FAILURE(StartFaulty(fault));
        const QByteArray old = "yesterday's file\r\n";
        const QByteArray fresh = SeededContent(3000 + round, static_cast<std::uint32_t>(round));
        TerminalFileOps ops(session);

        // A file sent over the terminal's older copy, the overwrite answered OK.
        ASSERT_NO_FATAL_FAILURE(PutTerminalFile(QStringLiteral("C:\\DATA\\SENT.DAT"), old));
        const QString pc = PcPath(QStringLiteral("SENT.DAT"));
        ASSERT_TRUE(WriteFile(pc, fresh));
        prompts.answerEveryQuestion = Answer::Ok;
        Measure(
            fault.name, "the send", [&] { return ops.SendFileToTerminal(pc, QStringLiteral("c:\\data")) == 1; },
            [&] { return prompts.Saw(msg::kTransmitFalse) || prompts.Saw(msg::kFileInUse); });
        CheckSide(fault.name, "the send", ReadFile(terminal->HostPath(QStringLiteral("C:\\DATA\\SENT.DAT"))), old,
                  fresh);

        // A file fetched over the PC's older copy.
        ASSERT_NO_FATAL_FAILURE(PutTerminalFile(QStringLiteral("C:\\DATA\\FETCH.DAT"), fresh));
        const QString dest = PcPath(QStringLiteral("FETCH.DAT"));
        ASSERT_TRUE(WriteFile(dest, old));
        Measure(
            fault.name, "the fetch",
            [&] { return ops.TransferToPc(QStringLiteral("C:\\DATA\\FETCH.DAT"), dest, 0) != 0; },
            [&] { return prompts.Saw(msg::kFileUploadFail) || prompts.Saw(msg::kConnectFail); });
        CheckSide(fault.name, "the fetch", ReadFile(dest), old, fresh);

        // The folder listed: what arrives is bounded, a failure is the caller's to say.
        std::optional<TerminalListing> listing;
        Measure(
            fault.name, "the listing",
            [&] {
                listing = ListTerminalFolder(session, QStringLiteral("C:\\DATA"));
                return listing.has_value();
            },
            [] { return true; }); // a listing that fails is nothing: every caller says so
        if (listing && listing->records.size() > kMaxListingRecords) {
            ADD_FAILURE() << fault.name << ": a listing of " << listing->records.size() << " records was taken";
        }
    }

    Tally tally;
};

TEST_F(StuckTerminalSoak, EveryOperationEndsWithinItsBoundAndKeepsBothSidesWhole)
{
    const long rounds = std::max(1L, EnvNumber("QUENDREL_SOAK_ROUNDS", 1));
    for (long round = 0; round < rounds; ++round) {
        for (const StuckFault& fault : Faults()) {
            ASSERT_NO_FATAL_FAILURE(RunMix(fault, static_cast<int>(round)));
        }
    }
    std::cout << "stuck-terminal soak: " << tally.done << " done, " << tally.failedReported << " failed and reported, "
              << tally.failedUnreported << " failed silently, " << tally.overBound << " over their bound, "
              << tally.strayFiles << " stray files" << std::endl;
    EXPECT_EQ(tally.failedUnreported, 0);
    EXPECT_EQ(tally.overBound, 0);
    EXPECT_EQ(tally.strayFiles, 0);
    // The faults must have bitten: the stuck ones fail, the name faults pass.
    EXPECT_GT(tally.failedReported, 0);
    EXPECT_GT(tally.done, 0);
}

} // namespace
} // namespace quendrel::test
