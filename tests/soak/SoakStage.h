#pragma once
// The stage of the soak runs: a simulated terminal on a real pseudo-terminal
// with faults on demand, a link session, scripted prompts, and a clock on
// which the link's silent periods pass quickly while the bytes still travel
// over the real line.

#include "base/AppContext.h"
#include "base/Clock.h"
#include "link/PdtLink.h"
#include "link/ReceiveRing.h"
#include "ops/LinkSession.h"
#include "sim/SimulatedTerminal.h"
#include "support/ScriptedPrompts.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <random>

namespace quendrel::test {

// Time moves only by sleeps and by waits that find the line silent: such a
// wait gives the terminal a real grace period to answer and then counts as at
// least a second, so a time-out of the protocol costs a fraction of its
// real length while a terminal that answers is never hurried.
//
// With real waits the line's waits take their real time (and move the clock by
// it), so the link's deadlines run as beside a real terminal; only the sleeps
// (the mandated pauses) pass at once.
class SoakClock final : public Clock {
public:
    enum class Waits { Hurried, Real };
    explicit SoakClock(int graceMs = 100, Waits waits = Waits::Hurried) : graceMs_(graceMs), waits_(waits) {}
    std::int64_t Now() const override { return ms_.load() / 1000; }
    std::int64_t MonotonicMs() const override { return ms_.load(); }
    void SleepMs(int ms) override { ms_ += ms > 0 ? ms : 0; }
    bool WaitForData(DataArrival& ring, int wanted, int timeoutMs) override
    {
        if (waits_ == Waits::Real) {
            const auto start = std::chrono::steady_clock::now();
            const bool in = ring.WaitForData(wanted, std::chrono::milliseconds(std::max(timeoutMs, 0)));
            ms_ +=
                std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
            return in;
        }
        const int before = ring.Available();
        if (ring.WaitForData(wanted, std::chrono::milliseconds(graceMs_)))
            return true;
        // Bytes that came during the grace period show a live line.
        if (ring.Available() > before)
            return false;
        ms_ += std::max(timeoutMs, 1000);
        return ring.Available() >= wanted;
    }
    void Advance(std::int64_t ms) { ms_ += ms; }

private:
    std::atomic<std::int64_t> ms_{1'700'000'000'000};
    int graceMs_;
    Waits waits_;
};

// The scripted prompts with the log kept in a list of its own and status texts
// only counted: a simulated day sets the status every second, and the
// recorded dialogue must not be what grows.
class SoakPrompts final : public ScriptedPrompts {
public:
    void AddLogLine(const QString& line) override { log_ << line; }
    void SetStatusText(const QString&) override { ++statusTexts; }
    const QStringList& Log() const { return log_; }
    void ClearLog() { log_.clear(); }
    long statusTexts = 0;

private:
    QStringList log_;
};

// A whole number from the environment, or the fallback when it is not set.
inline long EnvNumber(const char* name, long fallback)
{
    const char* v = std::getenv(name);
    return v && *v ? std::strtol(v, nullptr, 10) : fallback;
}

// Content that no fault can turn into another valid file by chance.
inline QByteArray SeededContent(int size, std::uint32_t seed)
{
    std::mt19937 random(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& c : bytes)
        c = static_cast<char>(random() & 0xFF);
    return bytes;
}

class SoakStage : public ::testing::Test {
protected:
    explicit SoakStage(SoakClock::Waits waits = SoakClock::Waits::Hurried) : clock(100, waits) {}

    // The terminal's own time-outs are short, so one that gave up a transfer is
    // quickly ready for the next; a failed round still restarts it.
    static sim::TerminalConfig QuickTerminal()
    {
        sim::TerminalConfig c;
        c.byteGapTimeoutMs = 200;
        c.replyTimeoutMs = 400;
        c.resultReplyTimeoutMs = 2000;
        c.diskCBytes = 4 * 1024 * 1024;
        return c;
    }

    void SetUp() override
    {
        ASSERT_TRUE(terminalRoot_.isValid() && pcDir_.isValid());
        settings.portChoice = 1;
        settings.baudRate = 115200;
        StartTerminal();
    }
    void TearDown() override
    {
        session.link.reset();
        if (terminal)
            terminal->Stop();
    }

    // A fresh terminal on the same disks and a fresh connection, without faults.
    void StartTerminal()
    {
        session.link.reset();
        if (terminal)
            terminal->Stop();
        sim::TerminalConfig config = QuickTerminal();
        config.rootDir = terminalRoot_.path();
        terminal = std::make_unique<sim::SimulatedTerminal>(config);
        QString error;
        ASSERT_TRUE(terminal->Start(&error)) << error.toStdString();
        settings.serialDevice = terminal->DevicePath();
        ASSERT_EQ(session.ConnectLink(0), 1);
        prompts.Clear();
    }
    void SetFaults(const sim::FaultPlan& plan)
    {
        sim::TerminalConfig c = terminal->Config();
        c.faults = plan;
        terminal->SetConfig(c);
    }

    QString PcPath(const QString& name) const { return pcDir_.filePath(name); }
    static bool WriteFile(const QString& path, const QByteArray& content)
    {
        QFile f(path);
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(content) == content.size();
    }
    static std::optional<QByteArray> ReadFile(const QString& path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return std::nullopt;
        return f.readAll();
    }

    SoakClock clock;
    AppSettings settings;
    CompanionValues companion;
    SoakPrompts prompts;
    AppContext context{settings, companion, prompts, clock};
    LinkSession session{context};
    std::unique_ptr<sim::SimulatedTerminal> terminal;

private:
    QTemporaryDir terminalRoot_;
    QTemporaryDir pcDir_;
};

} // namespace quendrel::test
