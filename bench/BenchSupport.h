#pragma once
// What the benchmarks share: silent user prompts, a real clock that adds up
// the waits the protocol mandates, the simulated terminal run as a process of
// its own (so the program's processor time is measured without it), the
// process's CPU time and the table of results.

#include "base/Clock.h"
#include "base/UserPrompts.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <atomic>
#include <vector>

namespace quendrel::bench {

class QuietPrompts final : public UserPrompts {
public:
    void ShowMessage(const Prompt& message) override;
    Answer Ask(const Prompt& question, Buttons buttons) override;
    std::unique_ptr<ProgressView> CreateProgressView() override;
    std::optional<QString> ChooseOpenFile(const OpenFileRequest&) override { return std::nullopt; }
    std::optional<QString> ChooseFolder(const QString&, const QString&) override { return std::nullopt; }
    // The port dialog is accepted (Connect) as the settings fill it.
    bool ShowSerialSettings(TtyInfo& tty) override;
    int ChooseUsbDevice(const QStringList&, int) override { return -1; }
    void SetWaitCursor(bool) override {}
    void SetStatusText(const QString&) override {}
    void ShowPortStatus(bool) override {}
    void SetLinkActivityIcon(int) override {}
    void AddLogLine(const QString& line) override { logLines << line; }

    QStringList logLines;
    QStringList messages;
};

// The system clock, with the real time of every sleep the program asks for
// added up: those are the waits the protocol mandates (probe pauses, the pause
// after each file), as long as they really took.
class CountingClock final : public Clock {
public:
    std::int64_t Now() const override { return SystemClock::Instance().Now(); }
    std::int64_t MonotonicMs() const override { return SystemClock::Instance().MonotonicMs(); }
    std::int64_t MonotonicUs() const override { return SystemClock::Instance().MonotonicUs(); }
    void SleepMs(int ms) override;
    void SleepUs(std::int64_t us) override;
    bool WaitForData(DataArrival& ring, int wanted, int timeoutMs) override;
    double SleptSeconds() const { return static_cast<double>(sleptNs_.load()) / 1e9; }

private:
    std::atomic<std::int64_t> sleptNs_{0};
};

// quendrel-sim as a child process: its first output line is the device to open.
class SimProcess {
public:
    SimProcess(const QString& program, const QString& rootDir, const QStringList& options);
    ~SimProcess();
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;
    bool Started() const { return !device_.isEmpty(); }
    QString Device() const { return device_; }
    QString Error() const { return error_; }

private:
    QProcess process_;
    QString device_;
    QString error_;
};

// Processor time (user + system) of this process so far, in seconds.
double CpuSeconds();
// Wall time of a monotonic clock, in seconds.
double WallSeconds();

struct Row {
    QString what;
    QString value;
    QString note;
};

class Table {
public:
    void Add(const QString& what, const QString& value, const QString& note = {});
    // A measurement that could not be taken: the reason goes in the value column.
    void Fail(const QString& what, const QString& why) { Add(what, QStringLiteral("FAILED"), why); }
    // A figure this benchmark has no rig for: said so, with what it would need,
    // instead of a number from elsewhere.
    void NotMeasured(const QString& what, const QString& needs)
    {
        Add(what, QStringLiteral("not measured here"), QStringLiteral("needs ") + needs);
    }
    void Print() const;
    // Each row is printed as soon as it is measured, so a long run shows progress.
    bool echo = true;

private:
    std::vector<Row> rows_;
};

QString Fixed(double v, int decimals);

// When and on what a run is made: the time (UTC), the load average, and the
// commit of the source tree (with "+ changes" when it has uncommitted ones),
// so every figure can be set against the code and the machine's state.
QString RunMoment();
QString SourceCommit();

} // namespace quendrel::bench
