// Fetches, as the collection daemon makes them, from a terminal on a noisy
// line: rare dropped, doubled, late and stray bytes, or rare corruption, at
// about 3 in 10 000 bytes (corruption 1 in 10 000, see below). At least 95 % of the fetches must complete, none
// may hand over a wrong file, and each one that fails must say why. The
// faults touch what the terminal sends (a broken reply of the PC makes the
// terminal send again a block the PC took, which this protocol cannot tell
// from the next one). The terminal is not restarted between fetches: the link has to recover on its
// own, as it must in a daemon's long run.
//
// The short run (CI) makes 10 fetches per line, about half a minute in all;
// QUENDREL_SOAK_ROUNDS=N makes N times as many.

#include "ops/transfer/FileFetch.h"
#include "soak/SoakStage.h"

#include <QDir>
#include <QFileInfo>

#include <iostream>

namespace quendrel::test {
namespace {

struct NoisyLine {
    const char* name;
    sim::FaultPlan plan;
};

void PrintTo(const NoisyLine& c, std::ostream* os)
{
    *os << c.name;
}

std::vector<NoisyLine> Lines()
{
    sim::FaultPlan rare;
    rare.seed = 31;
    rare.dropRate = 1e-4;
    rare.duplicateRate = 1e-4;
    rare.lateByteRate = 1e-4;
    rare.lateByteMs = 1500; // later than the block deadline of one second
    sim::FaultPlan corrupt;
    corrupt.seed = 32;
    // 1 in 10 000: at 3 in 10 000 about one block in 1 500 takes two bit flips
    // that cancel in the 16-bit sum of the protocol, which no receiver of it
    // can see.
    corrupt.corruptRate = 1e-4;
    sim::FaultPlan stray;
    stray.seed = 33;
    stray.strayRate = 3e-4;
    return {{"DropsDuplicatesLateBytes", rare}, {"Corruption", corrupt}, {"StrayBytes", stray}};
}

// The line's own timing is real here, so the link's deadlines run as they do
// beside a real terminal; only the mandated pauses pass at once.
class FetchSoak : public SoakStage, public ::testing::WithParamInterface<NoisyLine> {
protected:
    FetchSoak() : SoakStage(SoakClock::Waits::Real) {}
};

TEST_P(FetchSoak, NearlyEveryFetchCompletesAndNoneIsWrong)
{
    const long fetches = 10 * std::max(1L, EnvNumber("QUENDREL_SOAK_ROUNDS", 1));
    const QString terminalPath = QStringLiteral("C:\\Data\\SCAN.TXT");
    const QString host = terminal->HostPath(terminalPath);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(host).path()));
    int completed = 0;
    int wrong = 0;
    int unexplained = 0;
    QStringList causes;
    SetFaults(GetParam().plan);
    for (long i = 0; i < fetches; ++i) {
        // About the size of a day's scans (20 blocks), different each time.
        const QByteArray content = SeededContent(10'000 + static_cast<int>(i % 7) * 37, static_cast<std::uint32_t>(i));
        ASSERT_TRUE(WriteFile(host, content));
        const QString pc = PcPath(QStringLiteral("scan%1.txt").arg(i));
        FetchRequest request;
        request.terminalPath = terminalPath;
        request.pcPath = pc;
        request.showProgress = false;
        const FetchResult result = FetchTerminalFile(session, request);
        if (result.Ok()) {
            ++completed;
            if (ReadFile(pc) != content) {
                ++wrong;
                const QByteArray got = ReadFile(pc).value_or(QByteArray());
                int at = 0;
                while (at < got.size() && at < content.size() && got[at] == content[at])
                    ++at;
                int diffs = 0;
                for (int k = 0; k < std::min(got.size(), content.size()); ++k)
                    diffs += got[k] != content[k];
                ADD_FAILURE() << "fetch " << i << " handed over a wrong file: " << got.size() << " of "
                              << content.size() << " bytes, first difference at " << at << ", " << diffs
                              << " bytes differ";
            }
            continue;
        }
        const QString cause = session.link ? session.link->FailureCause() : QString();
        if (cause.isEmpty() && result.error.isEmpty())
            ++unexplained;
        causes << (cause.isEmpty() ? result.error : cause);
        // A failed fetch connects again, as the daemon's next pass does.
        if (!session.link || !session.link->IsConnected())
            session.ConnectLink(0);
    }
    SetFaults({});
    const double rate = 100.0 * completed / static_cast<double>(fetches);
    std::cout << "fetch soak " << GetParam().name << ": " << completed << " of " << fetches << " completed (" << rate
              << " %), " << wrong << " wrong, " << unexplained << " failed without a cause" << std::endl;
    for (const QString& c : causes)
        std::cout << "  failed: " << c.toStdString() << std::endl;
    RecordProperty("completed", completed);
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(unexplained, 0);
    EXPECT_GE(rate, 95.0);
}

INSTANTIATE_TEST_SUITE_P(Lines, FetchSoak, ::testing::ValuesIn(Lines()),
                         [](const ::testing::TestParamInfo<NoisyLine>& p) { return std::string(p.param.name); });

} // namespace
} // namespace quendrel::test
