// The window while the link works: the session runs on its own thread against
// the simulated terminal paced like a real line, and the window keeps taking
// input. A menu opens and the About box shows during a transfer; the commands
// that talk to the terminal wait for the session; Daemon Stop and Exit during
// a pass end it after the current file, leaving whole files behind.

#include "GuiFixture.h"

#include "base/Platform.h"
#include "gui/CommandIds.h"
#include "gui/dialogs/AboutDialog.h"
#include "gui/frame/FrameStatusBar.h"
#include "ops/daemon/CollectionDaemon.h"
#include "res/MessageIds.h"
#include "res/Strings.h"
#include "support/SimTerminalFiles.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace quendrel::test {
namespace {

using namespace quendrel::gui;
using Kind = ScriptedPrompts::Kind;

// A line of 115200 baud moves about 11 KB a second: a file of this size takes
// two seconds or more, long enough to act while it moves.
constexpr int kSlowFileBytes = 24 * 1024;

class SessionThreadTest : public GuiFixture {
protected:
    sim::SimulatedTerminal& StartPacedTerminal()
    {
        sim::TerminalConfig config;
        config.paceBaud = 115200;
        return StartTerminal(config);
    }
    // The daemon's three files: a slow one first, then two small ones. B has an
    // older copy in the save folder already.
    void DaemonFiles()
    {
        saveDir_ = dir_.filePath(QStringLiteral("collect"));
        QDir().mkpath(saveDir_);
        slow_ = QByteArray(kSlowFileBytes, 'a');
        const std::pair<const char*, QByteArray> files[] = {
            {"C:\\DATA\\A.TXT", slow_}, {"C:\\DATA\\B.TXT", "b-new"}, {"C:\\DATA\\C.TXT", "c-new"}};
        for (std::size_t i = 0; i < std::size(files); ++i) {
            settings_.daemon.fileEnabled[i] = 1;
            settings_.daemon.fileName[i] = QString::fromLatin1(files[i].first);
            WriteTerminalFile(*terminal_, settings_.daemon.fileName[i], files[i].second);
        }
        WritePcFile(QDir(saveDir_), QStringLiteral("B.TXT"), "b-old");
        settings_.daemon.savePath = saveDir_;
        settings_.daemon.scheduleMode = 0;
        settings_.daemon.intervalSeconds = 1;
        settings_.addCarriageReturn = 0;
        settings_.addLineFeed = 0;
    }
    // Starts the daemon and waits until its first pass is moving the slow file.
    void StartDaemonIntoSlowFile(MainFrame& frame)
    {
        frame.Execute(kCmdDaemonToggle);
        ASSERT_TRUE(WaitIdle());
        ASSERT_TRUE(frame.DaemonOn());
        ASSERT_TRUE(QTest::qWaitFor([&] { return frame.Runner().SessionWorkRunning(); }, 10000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return terminal_->Stats().bytesSent > 2048; }, 10000));
    }
    QByteArray Saved(const char* name) const
    {
        QFile f(QDir(saveDir_).filePath(QString::fromLatin1(name)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The pass fetched the slow file whole and nothing after it.
    void ExpectPassEndedAfterTheSlowFile()
    {
        EXPECT_EQ(Saved("A.TXT"), slow_);
        EXPECT_EQ(Saved("B.TXT"), QByteArray("b-old"));
        EXPECT_FALSE(QFile::exists(QDir(saveDir_).filePath(QStringLiteral("C.TXT"))));
        EXPECT_FALSE(QFile::exists(platform::TemporaryTransferFile()));
        const QStringList log = scripted_.LogLines();
        ASSERT_EQ(log.size(), 2) << log.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(log[0].endsWith(QStringLiteral("upload file: C:\\DATA\\A.TXT complete."))) << log[0].toStdString();
        EXPECT_TRUE(log[1].startsWith(QStringLiteral("At the clock "))) << log[1].toStdString();
        EXPECT_TRUE(log[1].endsWith(MainFrame::PassStoppedLine(QString()).mid(QStringLiteral("At the clock ").size())))
            << log[1].toStdString();
    }

    QString saveDir_;
    QByteArray slow_;
};

TEST_F(SessionThreadTest, DuringATransferMenusAndAboutAnswerWhileTerminalCommandsWait)
{
    MainFrame& frame = MakeFrame();
    StartPacedTerminal();
    const QString font = WritePcFile(QDir(dir_.path()), QStringLiteral("@oemb-1.sft"), QByteArray(kSlowFileBytes, 'F'));
    scripted_.fileChoices.push_back(font);
    frame.show();
    QSignalSpy enabled(&frame, &MainFrame::terminalCommandsChanged);

    frame.Execute(kCmdLanguageSupport);
    ASSERT_TRUE(frame.Runner().Busy());
    EXPECT_EQ(frame.StatusPanes()->Text(), CommandPrompt(kCmdLanguageSupport));
    EXPECT_FALSE(frame.TerminalCommandsEnabled());
    ASSERT_EQ(enabled.count(), 1);
    EXPECT_FALSE(enabled.at(0).at(0).toBool());
    for (int id : {kCmdFormatC, kCmdFormatD, kCmdDefragD, kCmdSetting, kCmdFirmwareUpdate, kCmdFirmwareToolbar,
                   kCmdCradleVersion, kCmdLanguageSupport, kCmdDaemonToggle, kCmdPortUsb, kCmdPortSerial,
                   kCmdAddCarriageReturn, kCmdAddLineFeed, kCmdDeleteAfterReceive})
        EXPECT_FALSE(frame.Action(id)->isEnabled()) << id;
    for (int id : {kCmdAbout, kCmdHelpTopics, kCmdExit, kCmdRemoteMode, kCmdProjectMode, kCmdTrayShow, kCmdTrayExit,
                   kCmdCradleUpgrade})
        EXPECT_TRUE(frame.Action(id)->isEnabled()) << id;
    // Nothing is queued for later: a second job is refused, a disabled command does nothing.
    EXPECT_FALSE(frame.Runner().Start(QStringLiteral("another"), [](LinkSession&) {}));
    const int lineFeed = settings_.addLineFeed;
    frame.Execute(kCmdFormatC);
    frame.Execute(kCmdAddLineFeed);
    EXPECT_EQ(settings_.addLineFeed, lineFeed);

    ASSERT_TRUE(QTest::qWaitFor([&] { return scripted_.ProgressPositions().size() > 2; }, 10000));
    // A click on the first menu title opens its menu while the bytes move.
    QMenuBar* bar = frame.menuBar();
    QAction* fileTitle = bar->actions().at(0);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(fileTitle).center());
    EXPECT_TRUE(QTest::qWaitFor([&] { return fileTitle->menu()->isVisible(); }, 2000));
    EXPECT_TRUE(frame.Runner().Busy());
    fileTitle->menu()->close();

    // The About box shows, and the transfer goes on behind it.
    bool aboutShown = false;
    bool movedBehindAbout = false;
    QTimer::singleShot(0, &frame, [&] {
        auto* about = qobject_cast<AboutDialog*>(QApplication::activeModalWidget());
        aboutShown = about && about->isVisible();
        const std::size_t before = scripted_.ProgressPositions().size();
        movedBehindAbout = QTest::qWaitFor([&] { return scripted_.ProgressPositions().size() > before; }, 5000);
        if (about)
            about->reject();
    });
    frame.Execute(kCmdAbout);
    EXPECT_TRUE(aboutShown);
    EXPECT_TRUE(movedBehindAbout);

    ASSERT_TRUE(WaitIdle());
    EXPECT_TRUE(frame.TerminalCommandsEnabled());
    EXPECT_TRUE(enabled.last().at(0).toBool());
    for (int id : {kCmdFormatC, kCmdSetting, kCmdFirmwareToolbar, kCmdLanguageSupport, kCmdAddLineFeed})
        EXPECT_TRUE(frame.Action(id)->isEnabled()) << id;
    // The dialogue is the one of the command run in place: choice, progress, result.
    std::vector<Kind> dialogue;
    for (const auto& e : scripted_.Events()) {
        if (e.kind == Kind::FileChoice || e.kind == Kind::ProgressShow || e.kind == Kind::ProgressClose ||
            e.kind == Kind::Message || e.kind == Kind::Question)
            dialogue.push_back(e.kind);
    }
    EXPECT_EQ(dialogue, (std::vector<Kind>{Kind::FileChoice, Kind::ProgressShow, Kind::ProgressClose, Kind::Message}));
    EXPECT_EQ(scripted_.MessageIds(), (std::vector<int>{msg::kCopyOk}));
    EXPECT_EQ(scripted_.ProgressPositions().back(), 100);
    EXPECT_EQ(ReadTerminalFile(*terminal_, QStringLiteral("d:\\fonts\\@oemb-1.sft")), QByteArray(kSlowFileBytes, 'F'));
    // The busy text goes; the text from before comes back.
    EXPECT_EQ(frame.StatusPanes()->Text(), Str(msg::kReady));
}

TEST_F(SessionThreadTest, ExitDuringADownloadEndsOnceTheFileIsWholeAndAsksNothingMore)
{
    MainFrame& frame = MakeFrame();
    StartPacedTerminal();
    const QByteArray content(kSlowFileBytes, 'G');
    const QString font = WritePcFile(QDir(dir_.path()), QStringLiteral("@oemb-1.sft"), content);
    scripted_.fileChoices.push_back(font);
    QSignalSpy closed(&frame, &MainFrame::closed);
    frame.Execute(kCmdLanguageSupport);
    ASSERT_TRUE(QTest::qWaitFor([&] { return scripted_.ProgressPositions().size() > 2; }, 10000));

    scripted_.answers = {Answer::Yes};
    frame.Execute(kCmdExit);
    EXPECT_EQ(scripted_.QuestionIds(), (std::vector<int>{0}));
    EXPECT_EQ(closed.count(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed.count() == 1; }, 20000));
    EXPECT_EQ(ReadTerminalFile(*terminal_, QStringLiteral("d:\\fonts\\@oemb-1.sft")), content);
    // The result went to the log: no box is left open that nobody would answer.
    EXPECT_TRUE(scripted_.MessageIds().empty());
    ASSERT_FALSE(scripted_.LogLines().isEmpty());
    EXPECT_EQ(scripted_.LogLines().back(), QStringLiteral("Copy %1 OK").arg(font));
}

TEST_F(SessionThreadTest, DaemonStopDuringAPassEndsItAfterTheCurrentFile)
{
    MainFrame& frame = MakeFrame(true);
    StartPacedTerminal();
    DaemonFiles();
    StartDaemonIntoSlowFile(frame);
    // During the pass Daemon Stop is the one terminal command that answers.
    EXPECT_FALSE(frame.Action(kCmdFormatC)->isEnabled());
    EXPECT_TRUE(frame.Action(kCmdDaemonToggle)->isEnabled());
    EXPECT_EQ(frame.Action(kCmdDaemonToggle)->text(), QStringLiteral("Daemon Stop"));

    frame.Execute(kCmdDaemonToggle);
    // Asked once: the item waits for the current file with the rest.
    EXPECT_FALSE(frame.Action(kCmdDaemonToggle)->isEnabled());
    EXPECT_TRUE(frame.Runner().Busy());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !frame.DaemonOn(); }, 15000));
    ASSERT_TRUE(WaitIdle());
    ExpectPassEndedAfterTheSlowFile();
    EXPECT_EQ(frame.Action(kCmdDaemonToggle)->text(), QStringLiteral("Daemon Start"));
    EXPECT_TRUE(frame.Action(kCmdDaemonToggle)->isEnabled());
    EXPECT_FALSE(frame.Daemon().TimerRunning());
    // Switched off: no pass follows.
    const int sent = terminal_->Stats().uploadsSent;
    QTest::qWait(2500);
    EXPECT_EQ(terminal_->Stats().uploadsSent, sent);
    EXPECT_EQ(scripted_.LogLines().size(), 2);
}

TEST_F(SessionThreadTest, ExitDuringAPassAsksThenEndsCleanlyAfterTheCurrentFile)
{
    MainFrame& frame = MakeFrame(true);
    StartPacedTerminal();
    DaemonFiles();
    StartDaemonIntoSlowFile(frame);
    QSignalSpy closed(&frame, &MainFrame::closed);

    // Cancel: the work goes on and the program with it.
    scripted_.answers = {Answer::Cancel, Answer::Yes};
    frame.Action(kCmdTrayExit)->trigger();
    EXPECT_EQ(closed.count(), 0);
    EXPECT_TRUE(frame.Runner().Busy());
    // Yes: the program ends once the file being fetched is whole.
    frame.Action(kCmdTrayExit)->trigger();
    const QStringList asked = [&] {
        QStringList texts;
        for (const auto& e : scripted_.EventsOf(Kind::Question))
            texts << e.text;
        return texts;
    }();
    EXPECT_EQ(asked, (QStringList{MainFrame::ExitQuestion(), MainFrame::ExitQuestion()}));
    EXPECT_EQ(closed.count(), 0);
    EXPECT_EQ(frame.StatusPanes()->Text(), MainFrame::ExitPendingNotice());
    EXPECT_FALSE(frame.Action(kCmdDaemonToggle)->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed.count() == 1; }, 15000));
    EXPECT_FALSE(frame.Runner().Busy());
    ExpectPassEndedAfterTheSlowFile();
}

TEST_F(SessionThreadTest, ExitAnsweredStopNowEndsTheFileUnderWayAndKeepsThePcSideWhole)
{
    MainFrame& frame = MakeFrame(true);
    StartPacedTerminal();
    DaemonFiles();
    StartDaemonIntoSlowFile(frame);
    QSignalSpy closed(&frame, &MainFrame::closed);
    const int sentBefore = terminal_->Stats().bytesSent;

    scripted_.answers = {Answer::No};
    frame.Action(kCmdTrayExit)->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed.count() == 1; }, 15000));
    // The slow file was cut off, not finished: no part of it is a PC file,
    // the temporary file is gone, and nothing after it was fetched.
    EXPECT_LT(terminal_->Stats().bytesSent - sentBefore, kSlowFileBytes);
    EXPECT_FALSE(QFile::exists(QDir(saveDir_).filePath(QStringLiteral("A.TXT"))));
    EXPECT_EQ(Saved("B.TXT"), QByteArray("b-old"));
    EXPECT_FALSE(QFile::exists(platform::TemporaryTransferFile()));
    EXPECT_TRUE(ReadTerminalFile(*terminal_, QStringLiteral("C:\\DATA\\A.TXT")) == slow_);
}

} // namespace
} // namespace quendrel::test
