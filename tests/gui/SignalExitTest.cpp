// A stop signal ends the window program as the tray's Exit does, without the
// question: the open dialog closes, the work under way ends at its wait, and
// the settings reach the profile.

#include "gui/frame/SignalExit.h"
#include "GuiFixture.h"
#include "base/StopRequest.h"
#include "gui/frame/SessionRunner.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <chrono>
#include <csignal>
#include <signal.h>
#include <thread>

namespace quendrel::test {
namespace {

class SignalExitTest : public GuiFixture {
protected:
    void TearDown() override
    {
        ClearProgramStop();
        GuiFixture::TearDown();
    }

    // Serves the window's events until the frame closed; false after timeoutMs.
    bool WaitClosed(int timeoutMs = 5000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!closed_ && timer.elapsed() < timeoutMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return closed_;
    }

    void Watch(gui::MainFrame& frame)
    {
        QObject::connect(&frame, &gui::MainFrame::closed, [this] { closed_ = true; });
    }

    AppSettings SavedSettings()
    {
        SettingsStore store(ProfilePath());
        AppSettings saved;
        LoadSettings(store, saved);
        return saved;
    }

    bool closed_ = false;
};

TEST_F(SignalExitTest, SigtermClosesTheOpenDialogAndTheSettingsAreWritten)
{
    gui::MainFrame& frame = MakeFrame();
    Watch(frame);
    settings_.deleteAfterReceive = 1;
    auto* dialog = new QDialog(&frame); // the frame's, as every dialog it opens
    dialog->setModal(true);
    dialog->show();
    ASSERT_EQ(QApplication::activeModalWidget(), dialog);

    gui::SignalExit signalExit(frame);
    ASSERT_EQ(std::raise(SIGTERM), 0);
    ASSERT_TRUE(WaitClosed());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(ProgramStopSignal(), SIGTERM);
    // Nothing was asked: the scripted prompts saw no question.
    EXPECT_TRUE(scripted_.MessageIds().empty());
    signalExit.ForgetFrame();
    frame_.reset();
    EXPECT_EQ(SavedSettings().deleteAfterReceive, 1);
}

TEST_F(SignalExitTest, WorkUnderWayEndsAtItsWaitBeforeTheProgramLeaves)
{
    gui::MainFrame& frame = MakeFrame();
    Watch(frame);
    std::atomic<bool> jobEnded{false};
    std::atomic<bool> closedBeforeJobEnded{false};
    QObject::connect(&frame, &gui::MainFrame::closed, [&] { closedBeforeJobEnded = !jobEnded; });
    // A job that waits as the link's waits do: in slices, looking at the stop request.
    ASSERT_TRUE(frame.Runner().Start(QStringLiteral("waiting"), [&](LinkSession&) {
        for (int slice = 0; slice < 500 && !ProgramStopRequested(); ++slice)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        jobEnded = true;
    }));
    ASSERT_TRUE(frame.Runner().Busy());

    gui::SignalExit signalExit(frame);
    ASSERT_EQ(std::raise(SIGINT), 0);
    ASSERT_TRUE(WaitClosed());
    EXPECT_TRUE(jobEnded);
    EXPECT_FALSE(closedBeforeJobEnded);
    EXPECT_TRUE(scripted_.MessageIds().empty());
    signalExit.ForgetFrame();
}

// The program itself, as a desktop session ends it: SIGTERM leaves it with
// status 0, the profile written and the simulated terminal's folder gone.
TEST(SignalExitProgram, SigtermEndsTheWindowProgramCleanly)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString tmp = dir.filePath(QStringLiteral("tmp"));
    ASSERT_TRUE(QDir().mkpath(tmp));
    const QString profile = dir.filePath(QStringLiteral("profile.ini"));
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("TMPDIR"), tmp);
    env.insert(QStringLiteral("HOME"), dir.path());
    const QString runtime = dir.filePath(QStringLiteral("run"));
    ASSERT_TRUE(QDir().mkpath(runtime));
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QStringLiteral(QUENDREL_GUI_PATH),
                  {QStringLiteral("--profile"), profile, QStringLiteral("--companion"),
                   dir.filePath(QStringLiteral("c")), QStringLiteral("--simulator")});
    ASSERT_TRUE(program.waitForStarted(5000));
    // Running: the simulated terminal's folder is there.
    QElapsedTimer timer;
    timer.start();
    while (QDir(tmp).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty() && timer.elapsed() < 10000)
        QThread::msleep(20);
    ASSERT_FALSE(QDir(tmp).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
    QThread::msleep(300);
    ASSERT_EQ(::kill(static_cast<pid_t>(program.processId()), SIGTERM), 0);
    ASSERT_TRUE(program.waitForFinished(5000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_TRUE(QFile::exists(profile));
    EXPECT_TRUE(QDir(tmp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty())
        << QDir(tmp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(QLatin1Char(' ')).toStdString();
}

} // namespace
} // namespace quendrel::test
