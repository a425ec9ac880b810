// The window program's start: project mode when the companion's Praxset.ini
// was read, remote mode otherwise, the title with the version, and the
// interface language reaching Qt's own buttons.

#include "DialogRobot.h"
#include "base/ProgramIdentity.h"
#include "cradle/DfuTestFiles.h"
#include "gui/CommandIds.h"
#include "gui/SimulatorPort.h"
#include "gui/dialogs/ComPortDialog.h"
#include "gui/dialogs/CradleUpgradeDialog.h"
#include "gui/frame/FrameStatusBar.h"
#include "gui/frame/GuiPrompts.h"
#include "gui/frame/GuiStartup.h"
#include "gui/frame/MainFrame.h"
#include "res/InterfaceLanguage.h"
#include "res/MessageIds.h"
#include "res/Strings.h"
#include "support/ScriptedPrompts.h"
#include <QPushButton>
#include <QTest>

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quendrel::test {
namespace {

using namespace quendrel::gui;

// Starts the window program in this process through StartGui, on a profile and a companion folder
// inside a temporary directory, and checks the mode, language, port and title it comes up with.
// Start writes the files a test needs and hands back the session, whose frame, simulator and
// settings the test then inspects. A test that needs the simulated terminal or cradle sets
// simulatorOption_ before Start. What a run leaves in the profile is read after its session was
// destroyed, and a second Start in the same test finds that profile again. Two further tests cover
// the command line: one calls ParseArguments directly, the other runs the real program without a
// display.
class StartupTest : public ::testing::Test {
protected:
    // realDialogs: the window's own dialogs answer (driven with OnDialog), not the script.
    std::unique_ptr<GuiSession> Start(bool withPraxset, int languageCode = 0, bool realDialogs = false)
    {
        EXPECT_TRUE(dir_.isValid());
        // Code 0 leaves the profile alone, so a restart sees what the previous session or the test
        // itself wrote. Any other code replaces the whole file: 4 gives "[PATH]" and "LANGUAGE=4"
        // and nothing else.
        if (languageCode != 0) {
            QFile profile(dir_.filePath(QStringLiteral("profile.ini")));
            EXPECT_TRUE(profile.open(QIODevice::WriteOnly));
            profile.write(QStringLiteral("[PATH]\nLANGUAGE=%1\n").arg(languageCode).toUtf8());
        }
        const QString companion = dir_.filePath(QStringLiteral("Praxton"));
        EXPECT_TRUE(QDir().mkpath(companion));
        // The companion folder exists in both cases; the presence of Praxset.ini in it is the one
        // difference. The file is closed at the end of this block, so its content is on disk
        // before StartGui looks for it.
        if (withPraxset) {
            QFile ini(companion + QStringLiteral("/Praxset.ini"));
            EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
            ini.write("[Praxton]=C:\\Work\\demo.ini\r\n");
        }
        StartupOptions options;
        options.profile = dir_.filePath(QStringLiteral("profile.ini"));
        options.companion = companion;
        options.dialogs = realDialogs ? nullptr : &scripted_;
        options.simulator = simulatorOption_;
        options.trayAvailable = false;
        options.show = false;
        QString error;
        auto session = StartGui(options, &error);
        // EXPECT_NE does not end the test, and a failed start still returns null. The callers
        // therefore assert the session before they use it.
        EXPECT_NE(session, nullptr) << error.toStdString();
        return session;
    }

    // GoogleTest builds a new fixture for each test, so the folder is shared between the starts
    // within one test but not between tests.
    QTemporaryDir dir_;
    ScriptedPrompts scripted_;
    bool simulatorOption_ = false;
};

TEST_F(StartupTest, CompanionProjectFileStartsInProjectMode)
{
    auto session = Start(true);
    ASSERT_NE(session, nullptr);
    EXPECT_FALSE(session->frame->InRemoteMode());
    // The path is what follows the equals sign, without the carriage return and line feed that end
    // the line in the file.
    EXPECT_EQ(session->companion.companionProjectPath, QStringLiteral("C:\\Work\\demo.ini"));
    EXPECT_EQ(session->frame->windowTitle(), QStringLiteral("Quendrel 2.20"));
}

TEST_F(StartupTest, WithTheSimulatorUpgradeCradleFirmwareRunsAWholeUpgradeOnASimulatedCradle)
{
    simulatorOption_ = true;
    auto session = Start(false);
    ASSERT_NE(session, nullptr);
    // A DFU file for the simulated cradle (0483:5740), chosen with Browse.
    SuffixFields fields;
    fields.vendor = 0x0483;
    fields.product = 0x5740;
    fields.release = 0x0120;
    // The script answers the file question that Browse raises, so the file has to be queued before
    // the dialog opens.
    scripted_.fileChoices.push_back(WriteFile(QDir(dir_.path()), QStringLiteral("cradle.dfu"),
                                              WithSuffix("S0030000FC\r\nS105C0001234F4\r\nS9030000FC\r\n", fields)));
    QString device;
    bool ended = false;
    // Registered ahead of Execute, because the dialog is driven while that call runs; device and
    // ended are read once it has returned.
    OnDialog<gui::CradleUpgradeDialog>([&](gui::CradleUpgradeDialog& dialog) {
        device = dialog.DeviceBox()->currentText();
        QTest::mouseClick(dialog.BrowseButton(), Qt::LeftButton);
        QTest::mouseClick(dialog.UpgradeButton(), Qt::LeftButton);
        // The upgrade needs the event loop, which qWaitFor keeps running. After 20 seconds without
        // an end it gives false, Cancel is clicked all the same, and the expectation on ended
        // reports it.
        ended = QTest::qWaitFor([&] { return !dialog.Flow().UpgradeRunning(); }, 20000);
        QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    });
    session->frame->Execute(gui::kCmdCradleUpgrade);
    EXPECT_EQ(device, QStringLiteral("Quendrel Cradle"));
    EXPECT_TRUE(ended);
    // Comparing the whole list also rules out any further message, such as an error before the
    // completion.
    EXPECT_EQ(scripted_.MessageIds(), std::vector<int>{msg::kUpgradeComplete});
}

TEST_F(StartupTest, WithoutItTheProgramStartsInRemoteMode)
{
    auto session = Start(false);
    ASSERT_NE(session, nullptr);
    EXPECT_TRUE(session->frame->InRemoteMode());
    EXPECT_EQ(session->frame->windowTitle(), QStringLiteral("Quendrel 2.20"));
}

TEST_F(StartupTest, APolishStartShowsQtsStandardButtonsInPolish)
{
    const QString qtPolish =
        QtTranslationsFolder() + QStringLiteral("/") + QtTranslationName(kLanguagePolish) + QStringLiteral(".qm");
    // Without Qt's own .qm file its buttons stay untranslated whatever the program does, so the
    // test is skipped rather than failed.
    if (!QFile::exists(qtPolish))
        GTEST_SKIP() << "Qt's own translations are not installed (" << qtPolish.toStdString()
                     << "; Debian package qt6-translations-l10n, see scripts/install-deps.sh)";
    auto session = Start(false, 4);
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->frame->StatusPanes()->Text(), QStringLiteral("Gotowy"));

    QStringList buttons;
    OnDialog<QMessageBox>([&](QMessageBox& box) {
        // Qt marks a button's shortcut letter with an ampersand; without it "&Tak" compares as
        // "Tak".
        for (QAbstractButton* b : box.buttons())
            buttons << b->text().remove(QLatin1Char('&'));
        // The click closes the box, which lets the Ask below return, and makes No its answer.
        box.button(QMessageBox::No)->click();
    });
    // Asked through guiPrompts directly, because this session was started with the scripted
    // prompts, which would show no real message box.
    const Answer answer = session->guiPrompts->Ask(Msg(msg::kConnectFail), Buttons::YesNoCancel);
    EXPECT_EQ(answer, Answer::No);
    // The order of the buttons depends on the platform's style, so they are compared sorted.
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{QStringLiteral("Anuluj"), QStringLiteral("Nie"), QStringLiteral("Tak")}));
}

TEST_F(StartupTest, TheSimulatedTerminalChosenAsPortIsThePortAgainAfterARestart)
{
    if (!SimulatorPort::Available())
        GTEST_SKIP() << "this build has no simulated terminal";
    // Chooses the simulated terminal in the port dialog and waits for the connection. With
    // expectSimulatorSelected the dialog must already offer it, which is checked before the
    // selection is set, since afterwards the check would prove nothing.
    const auto connectThrough = [](GuiSession& session, bool expectSimulatorSelected) {
        OnDialog<ComPortDialog>([&](ComPortDialog& dialog) {
            QComboBox* ports = dialog.PortList();
            if (expectSimulatorSelected) {
                EXPECT_EQ(ports->currentText(), SimulatorPort::PortName());
            }
            ports->setCurrentIndex(ports->findText(SimulatorPort::PortName()));
            dialog.accept();
        });
        session.frame->Execute(kCmdSetting);
        // The status pane is read after the runner has gone idle, because the work that the
        // command starts may still be under way when Execute returns.
        EXPECT_TRUE(session.frame->Runner().WaitUntilIdle(20000));
        EXPECT_EQ(session.frame->StatusPanes()->PortText(), SimulatorPort::PortName());
    };
    // Kept outside the block, because it is compared with the profile after the first session has
    // gone.
    QString pty;
    {
        // Chosen in the dialog, it is the user's choice, also in a run that
        // --simulator started on it.
        simulatorOption_ = true;
        auto first = Start(false, 0, true);
        ASSERT_NE(first, nullptr);
        connectThrough(*first, true);
        pty = first->simulator->DevicePath();
        // A missing SerialDevice reads as an empty string further down, so an empty path here
        // would make that comparison meaningless.
        ASSERT_FALSE(pty.isEmpty());
        // The second start must get the simulated terminal from the profile alone, not from the
        // option.
        simulatorOption_ = false;
    }
    // Written at the end: the choice, never the pseudo-terminal of that run.
    QSettings profile(dir_.filePath(QStringLiteral("profile.ini")), QSettings::IniFormat);
    EXPECT_EQ(profile.value(QStringLiteral("Settings/Simulator")).toInt(), 1);
    // (Only what changed is written: a serial port that was the default stays the default.)
    EXPECT_EQ(profile.value(QStringLiteral("Settings/PortChoice"), 1).toInt(), 1);
    EXPECT_NE(profile.value(QStringLiteral("Settings/SerialDevice")).toString(), pty);

    // A new window starts the simulated terminal again and offers it as the port.
    auto second = Start(false, 0, true);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->settings.useSimulator, 1);
    EXPECT_TRUE(second->simulator->Running());
    // The device is the one of this run, set in memory when the simulated terminal started,
    // although the profile does not hold the earlier path.
    EXPECT_EQ(second->settings.serialDevice, second->simulator->DevicePath());
    connectThrough(*second, true);
}

TEST_F(StartupTest, SimulatorForOneRunLeavesTheProfilesPortAsItWas)
{
    if (!SimulatorPort::Available())
        GTEST_SKIP() << "this build has no simulated terminal";
    {
        // The block destroys the QSettings object, which writes the values out before StartGui
        // reads the file.
        QSettings profile(dir_.filePath(QStringLiteral("profile.ini")), QSettings::IniFormat);
        // 0 differs from the default of 1, so a run that put its own choice into the profile would
        // be noticed.
        profile.setValue(QStringLiteral("Settings/PortChoice"), 0);
        profile.setValue(QStringLiteral("Settings/SerialDevice"), QStringLiteral("/dev/ttyS3"));
    }
    simulatorOption_ = true;
    {
        auto run = Start(false);
        ASSERT_NE(run, nullptr);
        EXPECT_EQ(run->settings.serialDevice, run->simulator->DevicePath());
    }
    // Opened after the run's block has ended, when the session has written whatever it was going
    // to write.
    QSettings profile(dir_.filePath(QStringLiteral("profile.ini")), QSettings::IniFormat);
    EXPECT_EQ(profile.value(QStringLiteral("Settings/PortChoice")).toInt(), 0);
    EXPECT_EQ(profile.value(QStringLiteral("Settings/SerialDevice")).toString(), QStringLiteral("/dev/ttyS3"));
    // A missing key also reads as 0, so this holds whether the run wrote 0 or left the key out.
    EXPECT_EQ(profile.value(QStringLiteral("Settings/Simulator")).toInt(), 0);
}

TEST(StartupArgumentsTest, OptionsAndMistakes)
{
    QString error;
    const StartupOptions o =
        ParseArguments({"--profile", "/tmp/p.ini", "--simulator", "--companion", "/opt/P"}, &error);
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(o.profile, QStringLiteral("/tmp/p.ini"));
    EXPECT_EQ(o.companion, QStringLiteral("/opt/P"));
    EXPECT_TRUE(o.simulator);
    EXPECT_FALSE(o.help || o.version);
    EXPECT_TRUE(ParseArguments({"--version"}, &error).version);
    // A value may also follow an equals sign, and may hold one itself.
    const StartupOptions equals = ParseArguments({"--profile=/tmp/a=b.ini", "--companion=/opt/P"}, &error);
    EXPECT_TRUE(error.isEmpty());
    // The value starts after the first equals sign: "--profile=/tmp/a=b.ini" splits into
    // "--profile" and "/tmp/a=b.ini".
    EXPECT_EQ(equals.profile, QStringLiteral("/tmp/a=b.ini"));
    EXPECT_EQ(equals.companion, QStringLiteral("/opt/P"));
    // In turn: an option without its value, an unknown option, an empty value after the equals
    // sign, and a value for an option that takes none.
    for (const QStringList& bad :
         {QStringList{"--profile"}, QStringList{"--bogus"}, QStringList{"--profile="}, QStringList{"--simulator=1"}}) {
        // Cleared each time, so that the message of the previous case cannot pass for this one's.
        error.clear();
        ParseArguments(bad, &error);
        EXPECT_FALSE(error.isEmpty()) << bad.join(' ').toStdString();
    }
}

// Help and the version are answered where no window can open: over ssh, or
// when the build makes the manual page from the help. A mistake or a start
// there says so and ends, instead of Qt's abort on the missing display.
TEST(StartupArgumentsTest, WithoutADisplayHelpVersionAndMistakesAreAnswered)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM goes as well, because a test run that sets it to offscreen would hand the
    // program a platform that needs no display.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    // An answered question exits with 0, a mistake on the command line with 2, and a start that
    // finds no display with 1. out is the complete standard output; errStart is just the beginning
    // of the error output.
    const struct {
        QStringList arguments;
        int exitCode;
        QString out;
        QString errStart;
    } cases[] = {
        {{"--help"}, 0, UsageText(), {}},
        {{"-h"}, 0, UsageText(), {}},
        {{"--version"}, 0, MainWindowTitle() + QLatin1Char('\n'), {}},
        {{"--bogus"}, 2, {}, QStringLiteral("unknown option --bogus\nUsage: quendrel")},
        {{"--simulator"}, 1, {}, QStringLiteral("quendrel: no display to open the window on")},
    };
    for (const auto& c : cases) {
        const std::string name = c.arguments.join(' ').toStdString();
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(QUENDREL_GUI_PATH), c.arguments);
        ASSERT_TRUE(program.waitForFinished(10000)) << name;
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << name;
        EXPECT_EQ(program.exitCode(), c.exitCode) << name;
        EXPECT_EQ(QString::fromLocal8Bit(program.readAllStandardOutput()), c.out) << name;
        const QString err = QString::fromLocal8Bit(program.readAllStandardError());
        // Every string starts with the empty string, so a case without errStart checks instead
        // that nothing was written to the error output.
        EXPECT_TRUE(c.errStart.isEmpty() ? err.isEmpty() : err.startsWith(c.errStart))
            << name << ": " << err.toStdString();
    }
}

} // namespace
} // namespace quendrel::test
