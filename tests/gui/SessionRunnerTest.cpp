// The session thread and the hand-over to the window's thread, without a
// terminal: jobs run off the window's thread and report back on it, the
// session is held by one party at a time, and the prompts a job uses reach the
// dialog side on the window's thread, in order, a question holding the job
// (not the window) until it is answered.

#include "gui/frame/SessionRunner.h"
#include "base/AppContext.h"
#include "base/Clock.h"
#include "gui/frame/FramePrompts.h"
#include "gui/frame/WindowCalls.h"
#include "link/SerialCom.h"
#include "ops/LinkSession.h"
#include "res/MessageIds.h"
#include "support/ScriptedPrompts.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <semaphore>
#include <thread>

namespace quendrel::test {
namespace {

using namespace quendrel::gui;
using Kind = ScriptedPrompts::Kind;

// The dialog side, noting the thread of every call; a question is answered
// after the time a user takes, inside an event loop as a message box runs one.
class ThreadNotingPrompts final : public ScriptedPrompts {
public:
    // Zero answers at once; a positive value keeps the question open that long. Set it before the
    // job starts.
    int answerAfterMs = 0;
    // Filled by the overrides below only. Status texts and progress calls are not overridden, so
    // they leave no entry here.
    std::vector<QThread*> threads;

    void ShowMessage(const Prompt& m) override
    {
        threads.push_back(QThread::currentThread());
        ScriptedPrompts::ShowMessage(m);
    }
    Answer Ask(const Prompt& q, Buttons b) override
    {
        threads.push_back(QThread::currentThread());
        if (answerAfterMs > 0) {
            // The nested loop keeps delivering the window thread's events while the question is
            // open. A plain sleep would stop the timers that the test counts.
            QEventLoop loop;
            QTimer::singleShot(answerAfterMs, &loop, &QEventLoop::quit);
            loop.exec();
        }
        return ScriptedPrompts::Ask(q, b);
    }
    std::optional<QString> ChooseOpenFile(const OpenFileRequest& r) override
    {
        threads.push_back(QThread::currentThread());
        return ScriptedPrompts::ChooseOpenFile(r);
    }
    bool ShowSerialSettings(TtyInfo& s) override
    {
        threads.push_back(QThread::currentThread());
        // Changes the caller's structure, so a job that finds 38400 afterwards has proof that the
        // edited settings came back across the threads.
        s.baudRate = 38400;
        return ScriptedPrompts::ShowSerialSettings(s);
    }
    void AddLogLine(const QString& line) override
    {
        threads.push_back(QThread::currentThread());
        ScriptedPrompts::AddLogLine(line);
    }
};

// Each member is built from those above it, so the order matters. A job's prompt goes through
// context to prompts, which passes it by way of calls to dialogs. Members are destroyed in
// reverse, so the runner goes first, while the session and the calls it refers to still exist.
class SessionRunnerTest : public ::testing::Test {
protected:
    AppSettings settings;
    CompanionValues companion;
    ThreadNotingPrompts dialogs;
    WindowCalls calls;
    FramePrompts prompts{dialogs, calls};
    AppContext context{settings, companion, prompts, SystemClock::Instance()};
    LinkSession session{context};
    SessionRunner runner{session, calls};
};

TEST_F(SessionRunnerTest, AJobRunsOffTheWindowThreadAndDoneFollowsOnIt)
{
    QThread* jobThread = nullptr;
    QThread* doneThread = nullptr;
    // Starts at 0, so the job blocks in acquire until the test releases it. The checks made in
    // between cannot lose a race against a job that ends early.
    std::binary_semaphore release(0);
    std::vector<bool> busySignals;
    QObject::connect(&runner, &SessionRunner::busyChanged, [&](bool busy) { busySignals.push_back(busy); });

    ASSERT_TRUE(runner.Start(
        QStringLiteral("Working"),
        [&](LinkSession& s) {
            EXPECT_EQ(&s, &session);
            jobThread = QThread::currentThread();
            release.acquire();
        },
        [&] { doneThread = QThread::currentThread(); }));
    // Busy holds as soon as Start has returned, whether or not the job has begun to run.
    EXPECT_TRUE(runner.Busy());
    EXPECT_EQ(runner.Activity(), QStringLiteral("Working"));
    // Held: a second job and the window's own work on the session are refused.
    EXPECT_FALSE(runner.Start(QStringLiteral("Other"), [](LinkSession&) { ADD_FAILURE() << "queued"; }));
    bool idleWorkRan = false;
    // WhileIdle reports the refusal by returning false and does not run the work later.
    EXPECT_FALSE(runner.WhileIdle([&] { idleWorkRan = true; }));
    EXPECT_FALSE(idleWorkRan);

    release.release();
    // Once this returns, the done callback has run and busyChanged(false) has arrived, which the
    // checks below rely on. The 5000 only bounds the wait if something hangs.
    ASSERT_TRUE(runner.WaitUntilIdle(5000));
    // Needed beside the next check: a job that never ran would leave null, which also differs from
    // the current thread.
    EXPECT_NE(jobThread, nullptr);
    EXPECT_NE(jobThread, QThread::currentThread());
    EXPECT_EQ(doneThread, QThread::currentThread());
    EXPECT_EQ(busySignals, (std::vector<bool>{true, false}));
    EXPECT_TRUE(runner.Activity().isEmpty());
    EXPECT_TRUE(runner.WhileIdle([&] { idleWorkRan = true; }));
    EXPECT_TRUE(idleWorkRan);
}

TEST_F(SessionRunnerTest, TicksRunOnTheSessionAndSkipTheirTurnWhileAJobHoldsIt)
{
    // Atomic because the tick writes these values on the session thread while the test reads them
    // on the window's.
    std::atomic<int> ticks{0};
    std::atomic<bool> onSession{true};
    runner.StartTicks(
        [&] {
            // Once false it stays false, so a single tick on the wrong thread is still seen at the
            // end.
            onSession = onSession && runner.OnSessionThread();
            ++ticks;
        },
        20);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks >= 3; }, 5000));
    EXPECT_TRUE(runner.Ticking());

    // While the window holds the session, ticks come and go without running.
    int during = -1;
    // The variable starts at -1, so if the work were refused and never ran, the check for 0 would
    // fail instead of passing by accident.
    runner.WhileIdle([&] {
        const int before = ticks;
        QThread::msleep(150);
        during = ticks - before;
    });
    EXPECT_EQ(during, 0);
    // At least six in all means that ticks resumed after the hold; a skipped turn does not end
    // them.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks >= 6; }, 5000));
    EXPECT_TRUE(onSession);
    // The tick refers to local variables of this test, while the runner belongs to the fixture and
    // outlives them, so ticking has to stop before the test returns.
    runner.StopTicks();
    EXPECT_FALSE(runner.Ticking());
}

TEST_F(SessionRunnerTest, PromptsReachTheWindowThreadInOrderAndAQuestionHoldsOnlyTheJob)
{
    dialogs.answers = {Answer::Yes};
    dialogs.answerAfterMs = 300;
    dialogs.fileChoices.push_back(QStringLiteral("/tmp/x.sft"));
    // The start values differ from the expected results, so the checks pass only if the job really
    // received its answers.
    Answer answered = Answer::Cancel;
    std::optional<QString> chosen;
    TtyInfo tty;
    bool accepted = false;
    ASSERT_TRUE(runner.Start(QStringLiteral("Talking"), [&](LinkSession& s) {
        UserPrompts& p = s.context.prompts;
        p.AddLogLine(QStringLiteral("one"));
        p.SetStatusText(QStringLiteral("status"));
        auto view = p.CreateProgressView();
        view->Show(QStringLiteral("Download"), QStringLiteral("...\\x"));
        view->SetPosition(50);
        // The job waits here for its answer. Position 100 therefore comes after the question in
        // the recorded events, and position 50 before it.
        answered = p.Ask({msg::kOldFirmwareQuestion, QStringLiteral("sure?"), MessageIcon::Question}, Buttons::YesNo);
        view->SetPosition(100);
        view->Close();
        chosen = p.ChooseOpenFile({});
        accepted = p.ShowSerialSettings(tty);
        p.AddLogLine(QStringLiteral("two"));
        p.ShowMessage({msg::kCopyOk, QStringLiteral("done"), MessageIcon::None});
    }));
    // The window's own timer goes on while the question waits for its answer.
    int windowTicks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++windowTicks; });
    // A tick every 10 ms against an answer that takes 300 ms gives about 30. Asking for 10 leaves
    // room for a slow machine, yet a blocked window would fail.
    ticker.start(10);
    ASSERT_TRUE(runner.WaitUntilIdle(10000));
    EXPECT_GE(windowTicks, 10);

    EXPECT_EQ(answered, Answer::Yes);
    EXPECT_EQ(chosen, QStringLiteral("/tmp/x.sft"));
    EXPECT_TRUE(accepted);
    EXPECT_EQ(tty.baudRate, 38400U);
    for (QThread* t : dialogs.threads)
        EXPECT_EQ(t, QThread::currentThread());
    std::vector<Kind> kinds;
    for (const auto& e : dialogs.Events())
        kinds.push_back(e.kind);
    // The order is compared, not just the set: calls that return nothing must not be overtaken by
    // those that wait for a result.
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Log, Kind::Status, Kind::ProgressShow, Kind::ProgressPosition,
                                        Kind::Question, Kind::ProgressPosition, Kind::ProgressClose, Kind::FileChoice,
                                        Kind::SerialDialog, Kind::Log, Kind::Message}));
    EXPECT_EQ(dialogs.ProgressPositions(), (std::vector<int>{50, 100}));
}

TEST_F(SessionRunnerTest, WithoutAWindowAQuestionGetsTheAnswerThatChangesNothing)
{
    // From here on no call can be handed to the window's thread, so prompts has to answer by
    // itself.
    calls.Close();
    // Both start with the answer that would go ahead, the opposite of what is expected.
    Answer yesNo = Answer::Yes;
    Answer okCancel = Answer::Ok;
    // Asked from another thread, as a job does. The join below blocks the window's thread, so a
    // question that still waited for it would hang here.
    std::thread other([&] {
        yesNo = prompts.Ask({0, QStringLiteral("q"), MessageIcon::Question}, Buttons::YesNo);
        okCancel = prompts.Ask({0, QStringLiteral("q"), MessageIcon::Question}, Buttons::OkCancel);
    });
    other.join();
    EXPECT_EQ(yesNo, Answer::No);
    EXPECT_EQ(okCancel, Answer::Cancel);
    EXPECT_TRUE(dialogs.Events().empty());
}

} // namespace
} // namespace quendrel::test
