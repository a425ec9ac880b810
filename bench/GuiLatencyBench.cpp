// quendrel-gui-bench: how quickly the window answers a click while the link
// works. A thread of its own, on its own clock, posts a click on the menu bar's
// first title every half second or so; the time until that menu is painted is
// one sample. First with the session idle, then while a file is downloaded to
// the simulated terminal (quendrel-sim, paced like a real line) as a job of
// the session. Prints the figures as Markdown (docs/BENCHMARKS.md).

#include "bench/BenchSupport.h"
#include "gui/frame/GuiPrompts.h"
#include "gui/frame/MainFrame.h"
#include "gui/frame/SessionRunner.h"
#include "link/PdtLink.h"
#include "link/SerialCom.h"
#include "ops/LinkSession.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

#ifndef QUENDREL_SIM_PROGRAM
#define QUENDREL_SIM_PROGRAM "quendrel-sim"
#endif

using namespace quendrel;
using namespace quendrel::bench;
using Steady = std::chrono::steady_clock;

namespace {

// Real progress windows, but a message or question is noted and answered at
// once, and the port dialog is accepted as the settings fill it: nobody is
// there to click them away.
class BenchDialogs final : public gui::GuiPrompts {
public:
    bool ShowSerialSettings(TtyInfo& tty) override
    {
        tty.acceptedWord = 1;
        return true;
    }
    void ShowMessage(const Prompt& m) override { messages << m.text; }
    Answer Ask(const Prompt& q, Buttons) override
    {
        messages << q.text;
        return Answer::Ok;
    }
    QStringList messages;
};

std::int64_t NowUs()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(Steady::now().time_since_epoch()).count();
}

// Notes when the menu is first painted after a click and closes it again.
class MenuWatch final : public QObject {
public:
    explicit MenuWatch(QMenu* menu) : menu_(menu) { menu->installEventFilter(this); }
    std::atomic<std::int64_t> clickedUs{0};
    std::atomic<bool> answered{true};
    std::vector<double> samplesMs;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !answered.load()) {
            samplesMs.push_back(static_cast<double>(NowUs() - clickedUs.load()) / 1000.0);
            answered = true;
            QTimer::singleShot(0, menu_, [m = menu_] {
                if (m)
                    m->close();
            });
        }
        return false;
    }

private:
    QPointer<QMenu> menu_;
};

// Clicks from its own thread until stop: press and release posted to the menu
// bar, the next one a random 300 to 700 ms after the menu answered.
class Clicker {
public:
    Clicker(QWidget* bar, QPoint at, QPoint global, MenuWatch& watch)
        : bar_(bar), at_(at), global_(global), watch_(watch), thread_([this] { Run(); })
    {
    }
    ~Clicker()
    {
        stop_ = true;
        thread_.join();
    }

private:
    void Run()
    {
        std::mt19937 random(7);
        std::uniform_int_distribution<int> pause(300, 700);
        while (!stop_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(pause(random)));
            if (stop_)
                break;
            watch_.answered = false;
            watch_.clickedUs = NowUs();
            for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
                QCoreApplication::postEvent(
                    bar_,
                    new QMouseEvent(type, at_, global_, Qt::LeftButton,
                                    type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier));
            // The next click waits for this one's menu (or gives up after a minute).
            for (int i = 0; i < 60000 && !watch_.answered && !stop_; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    QWidget* bar_;
    QPoint at_;
    QPoint global_;
    MenuWatch& watch_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

double Percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const auto at = static_cast<std::size_t>(p / 100.0 * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(at, v.size() - 1)];
}

QString Figures(const std::vector<double>& v)
{
    return QStringLiteral("p50 %1 ms, p99 %2 ms").arg(Fixed(Percentile(v, 50), 1), Fixed(Percentile(v, 99), 1));
}

QString Note(const std::vector<double>& v, const QString& more)
{
    const double worst = v.empty() ? 0 : *std::max_element(v.begin(), v.end());
    return QStringLiteral("%1 clicks, worst %2 ms%3").arg(v.size()).arg(Fixed(worst, 1), more);
}

// Serves the window's events for ms milliseconds.
void Serve(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The offscreen platform says on every menu that it cannot raise or grab; a
// line per click would bury the figures.
void QuietOffscreenNotices(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (text.startsWith(QLatin1String("This plugin does not support")))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QuietOffscreenNotices);
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Click-to-menu latency of the window, idle and while a download "
                                                    "to the paced simulated terminal runs on the session thread."));
    parser.addHelpOption();
    parser.addOptions({
        {QStringLiteral("sim"), QStringLiteral("the quendrel-sim program"), QStringLiteral("PATH"),
         QStringLiteral(QUENDREL_SIM_PROGRAM)},
        {QStringLiteral("size"), QStringLiteral("bytes downloaded (default 1048576)"), QStringLiteral("BYTES"),
         QStringLiteral("1048576")},
        {QStringLiteral("baud"), QStringLiteral("line speed of the simulated terminal (default 115200)"),
         QStringLiteral("BAUD"), QStringLiteral("115200")},
        {QStringLiteral("idle-seconds"), QStringLiteral("how long the idle clicks go on (default 40)"),
         QStringLiteral("S"), QStringLiteral("40")},
    });
    parser.process(app);
    const qint64 size = parser.value(QStringLiteral("size")).toLongLong();
    const int baud = parser.value(QStringLiteral("baud")).toInt();
    const int idleSeconds = parser.value(QStringLiteral("idle-seconds")).toInt();

    QTemporaryDir work;
    SimProcess sim(
        parser.value(QStringLiteral("sim")), work.filePath(QStringLiteral("terminal")),
        {QStringLiteral("--disk-c-size"), QStringLiteral("32M"), QStringLiteral("--baud"), QString::number(baud)});
    if (!sim.Started()) {
        std::fprintf(stderr, "quendrel-gui-bench: %s\n", qPrintable(sim.Error()));
        return 1;
    }
    const QString pcFile = work.filePath(QStringLiteral("BENCH.BIN"));
    {
        QFile f(pcFile);
        if (!f.open(QIODevice::WriteOnly) || f.write(QByteArray(static_cast<qsizetype>(size), 'q')) != size)
            return 1;
    }

    AppSettings settings;
    settings.portChoice = 1;
    settings.baudRate = baud;
    settings.serialDevice = sim.Device();
    CompanionValues companion;
    BenchDialogs dialogs;
    gui::MainFrame frame(settings, companion, dialogs, SystemClock::Instance());
    dialogs.SetParentWindow(&frame);
    frame.resize(800, 600);
    frame.show();
    Serve(500);

    QMenuBar* bar = frame.menuBar();
    QAction* title = bar->actions().at(0);
    const QPoint at = bar->actionGeometry(title).center();
    MenuWatch watch(title->menu());

    const QString runStarted = RunMoment();
    Table table;
    std::fprintf(stderr, "quendrel-gui-bench: idle clicks for %d s ...\n", idleSeconds);
    {
        Clicker clicker(bar, at, bar->mapToGlobal(at), watch);
        Serve(idleSeconds * 1000);
    }
    Serve(800);
    const std::vector<double> idle = watch.samplesMs;
    table.Add(QStringLiteral("Click to menu, session idle"), Figures(idle), Note(idle, {}));

    watch.samplesMs.clear();
    std::atomic<int> result{-1};
    const double w0 = WallSeconds();
    double wall = 0;
    bool done = false;
    std::fprintf(stderr, "quendrel-gui-bench: clicks during a %lld-byte download at %d baud ...\n",
                 static_cast<long long>(size), baud);
    {
        Clicker clicker(bar, at, bar->mapToGlobal(at), watch);
        const bool started = frame.Runner().Start(
            QStringLiteral("Benchmark download"),
            [&result, pcFile](LinkSession& s) {
                if (s.ConnectLink(0) == 1)
                    result = s.link->DownloadFileToPath(pcFile, QStringLiteral("c:\\BENCH.BIN"), 1, true);
            },
            [&] {
                wall = WallSeconds() - w0;
                done = true;
            });
        if (!started)
            return 1;
        while (!done)
            Serve(100);
    }
    Serve(800);
    const std::vector<double> busy = watch.samplesMs;
    const QString line = QStringLiteral("%1 baud").arg(baud);
    if (result != 1)
        table.Fail(QStringLiteral("Click to menu during a download, %1").arg(line),
                   QStringLiteral("the download ended with %1 (%2)")
                       .arg(result.load())
                       .arg(dialogs.messages.join(QStringLiteral("; "))));
    else
        table.Add(QStringLiteral("Click to menu during a %1 KiB download, %2").arg(size / 1024).arg(line),
                  Figures(busy), Note(busy, QStringLiteral(", download %1 s").arg(Fixed(wall, 1))));

    std::printf("Machine: %s, %s %s, %d hardware threads, Qt %s, platform %s\n",
                qPrintable(QSysInfo::machineHostName()), qPrintable(QSysInfo::prettyProductName()),
                qPrintable(QSysInfo::kernelVersion()), QThread::idealThreadCount(), qVersion(),
                qPrintable(QGuiApplication::platformName()));
    std::printf("Commit: %s\nStarted: %s\nEnded: %s\n\n", qPrintable(SourceCommit()), qPrintable(runStarted),
                qPrintable(RunMoment()));
    table.Print();
    return 0;
}
