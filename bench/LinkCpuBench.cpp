// bench_link_cpu: how much processor time the link takes while a paced 1 MiB
// file goes to the simulated terminal and back. The terminal runs in a child
// process, so the figures are the PC side's alone (the engines, the transport's
// reader thread, the file reading and writing).
//
//   bench_link_cpu [--pace BAUD] [--bytes N]
//
// The simulated line carries BAUD/10 bytes a second (default 460800, four times
// the fastest real cradle, so the share printed is an upper bound for real lines).

#include "base/AppContext.h"
#include "base/Clock.h"
#include "base/UserPrompts.h"
#include "link/PdtLink.h"
#include "link/SerialCom.h"
#include "ops/LinkSession.h"
#include "sim/SimulatedTerminal.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace quendrel;

namespace {

// Accepts the port dialog and shows nothing.
class SilentPrompts final : public UserPrompts {
public:
    void ShowMessage(const Prompt& m) override { std::fprintf(stderr, "message %d: %s\n", m.id, qPrintable(m.text)); }
    Answer Ask(const Prompt&, Buttons) override { return Answer::Ok; }
    std::unique_ptr<ProgressView> CreateProgressView() override { return nullptr; }
    std::optional<QString> ChooseOpenFile(const OpenFileRequest&) override { return std::nullopt; }
    std::optional<QString> ChooseFolder(const QString&, const QString&) override { return std::nullopt; }
    bool ShowSerialSettings(TtyInfo& tty) override
    {
        // Marks the dialog as accepted and leaves the other port settings as they came in.
        tty.acceptedWord = 1;
        return true;
    }
    int ChooseUsbDevice(const QStringList&, int current) override { return current; }
    void SetWaitCursor(bool) override {}
    void SetStatusText(const QString&) override {}
    void ShowPortStatus(bool) override {}
    void SetLinkActivityIcon(int) override {}
    void AddLogLine(const QString&) override {}
};

// User plus system time of the whole process, all threads included. RUSAGE_SELF leaves out child
// processes, so the terminal's work is not counted.
double CpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// The child: serves the simulated terminal until the parent closes the pipe.
[[noreturn]] void RunTerminal(int toParent, int fromParent, int pace, const std::string& root)
{
    sim::TerminalConfig config;
    config.rootDir = QString::fromStdString(root);
    config.paceBaud = pace;
    config.diskDBytes = 64 * 1024 * 1024;
    sim::SimulatedTerminal terminal(config);
    QString error;
    const QByteArray device = terminal.Start(&error) ? terminal.DevicePath().toLocal8Bit() : QByteArray();
    // The terminating zero goes along, as it is what ends the parent's read loop. If Start fails,
    // the path is empty and that zero is the only byte sent.
    [[maybe_unused]] const ssize_t w = ::write(toParent, device.constData(), static_cast<size_t>(device.size()) + 1);
    char c;
    // Blocks until every write end of this pipe is closed. The child must therefore have closed
    // its own copy of that end before coming here, or the read would never return 0.
    while (::read(fromParent, &c, 1) > 0) {
    }
    terminal.Stop();
    // Ends the process without exit handlers or a flush of stdio buffers copied by fork. The stack
    // is not unwound either, so main's temporary directory is not removed from here.
    _exit(0);
}

struct Figures {
    double wall;
    double cpu;
};

// Times f by wall clock and by processor time. A failed run keeps its wall time but gets -1 as
// cpu, a value no real run gives, and Print tests for it.
template <typename F> Figures Measure(F f)
{
    const auto start = std::chrono::steady_clock::now();
    const double cpu0 = CpuSeconds();
    const bool ok = f();
    const double cpu = CpuSeconds() - cpu0;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!ok)
        return {wall, -1};
    return {wall, cpu};
}

void Print(const char* what, long bytes, const Figures& f)
{
    if (f.cpu < 0) {
        std::printf("%-9s FAILED after %.2f s\n", what, f.wall);
        return;
    }
    // For example, 1048576 bytes in 25 s with 0.05 s of CPU print as 41.0 KiB/s and a share of
    // 0.20 %.
    std::printf("%-9s %ld bytes in %.2f s (%.1f KiB/s): CPU %.3f s, CPU share %.2f %% of one core\n", what, bytes,
                f.wall, static_cast<double>(bytes) / 1024.0 / f.wall, f.cpu, 100.0 * f.cpu / f.wall);
}

} // namespace

int main(int argc, char** argv)
{
    int pace = 460800;
    // At the default pace of 46080 bytes a second, this 1 MiB needs at least 22.8 s each way.
    long bytes = 1024 * 1024;
    // Arguments are taken in pairs. An unknown pair is skipped, and a last option without a value
    // is ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--pace") == 0)
            pace = std::atoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--bytes") == 0)
            bytes = std::atol(argv[i + 1]);
    }
    QTemporaryDir work;
    if (!work.isValid())
        return 1;
    const std::string root = work.filePath(QStringLiteral("terminal")).toStdString();
    // up carries the device path from child to parent. down carries no data: its closing tells the
    // child to stop.
    int up[2];
    int down[2];
    if (::pipe(up) != 0 || ::pipe(down) != 0)
        return 1;
    // Forks before the application object and the session exist, since a forked child keeps only
    // the calling thread.
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(up[0]);
        ::close(down[1]);
        RunTerminal(up[1], down[0], pace, root);
    }
    ::close(up[1]);
    ::close(down[0]);
    char device[256] = {};
    // Reads byte by byte up to the zero, the end of the pipe or 255 characters. The buffer starts
    // zeroed, so the path is terminated in each case.
    for (size_t got = 0; got < sizeof device - 1;) {
        const ssize_t n = ::read(up[0], device + got, 1);
        if (n <= 0 || device[got] == '\0')
            break;
        got += static_cast<size_t>(n);
    }
    int rc = 1;
    {
        // The session and the application live in this inner block, so they are destroyed while
        // the terminal still runs, before its pipe is closed.
        QCoreApplication app(argc, argv);
        AppSettings settings;
        settings.serialDevice = QString::fromLocal8Bit(device);
        // The rate given to the session. The line's pacing comes from the child's paceBaud, so the
        // two can differ.
        settings.baudRate = 115200;
        CompanionValues companion;
        SilentPrompts prompts;
        AppContext context{settings, companion, prompts, SystemClock::Instance()};
        LinkSession session(context);
        const QString pcFile = work.filePath(QStringLiteral("BENCH.DAT"));
        QFile f(pcFile);
        QByteArray content(static_cast<qsizetype>(bytes), '\0');
        // As 131 is odd, the pattern takes all 256 byte values before it repeats; it starts 7,
        // 138, 13.
        for (qsizetype i = 0; i < content.size(); ++i)
            content[i] = static_cast<char>((i * 131 + 7) & 0xFF);
        if (device[0] != '\0' && f.open(QIODevice::WriteOnly) && f.write(content) == content.size()) {
            // Closing flushes the buffered content, so the download, which opens the file by its
            // path, finds all of it.
            f.close();
            std::printf("simulated line paced at %d baud (%d bytes/s)\n", pace, pace / 10);
            if (session.ConnectLink(0)) {
                const Figures download = Measure([&] {
                    return session.link->DownloadFileToPath(pcFile, QStringLiteral("D:\\BENCH.DAT"), 1, false) == 1;
                });
                Print("download", bytes, download);
                const QString back = work.filePath(QStringLiteral("back.dat"));
                const Figures upload = Measure(
                    [&] { return session.link->UploadFile(QStringLiteral("D:\\BENCH.DAT"), back, false) == 1; });
                Print("upload", bytes, upload);
                QFile b(back);
                const bool same = b.open(QIODevice::ReadOnly) && b.readAll() == content;
                std::printf("uploaded copy %s\n", same ? "identical" : "DIFFERS");
                // Success needs both transfers and an identical copy; on every other path rc keeps
                // its initial 1.
                rc = download.cpu >= 0 && upload.cpu >= 0 && same ? 0 : 1;
            } else {
                std::printf("connect failed\n");
            }
        }
    }
    ::close(down[1]);
    ::waitpid(child, nullptr, 0);
    // Returning removes the temporary directory. The child has been waited for by then, so its
    // root folder is no longer in use.
    return rc;
}
