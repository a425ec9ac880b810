// The main frame driven as a user drives it: its menus, its status bar and its
// message log, with scripted dialogs.

#include "GuiFixture.h"

#include "base/Clock.h"
#include "cradle/SimulatedDfuLibrary.h"
#include "gui/AccessKeys.h"
#include "gui/CommandIds.h"
#include "gui/dialogs/AboutDialog.h"
#include "gui/dialogs/CradleUpgradeDialog.h"
#include "gui/frame/FrameStatusBar.h"
#include "gui/remote/MessageView.h"
#include "gui/remote/RemoteFrame.h"
#include "link/PdtLink.h"
#include "res/MessageIds.h"
#include "res/ResourceTexts.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QSettings>
#include <QSplitter>
#include <QSystemTrayIcon>
#include <QTest>
#include <QToolBar>

namespace quendrel::test {
namespace {

using namespace quendrel::gui;

// Every command id reachable from the menu bar, submenus included.
QList<int> MenuCommands(const QMainWindow& window)
{
    // The ids come out in the order a user reads the menus, because a submenu is walked at the
    // place where it hangs. Callers can therefore compare order as well as content.
    QList<int> ids;
    // The lambda calls itself, which it can do only through a named std::function captured by
    // reference; with auto the name could not be used inside its own initializer.
    std::function<void(const QList<QAction*>&)> walk = [&](const QList<QAction*>& actions) {
        for (QAction* a : actions) {
            // An action that opens a submenu stands for its entries and adds no id itself.
            if (a->menu())
                walk(a->menu()->actions());
            else if (!a->isSeparator())
                ids << a->data().toInt();
        }
    };
    walk(window.menuBar()->actions());
    return ids;
}

// A separator is listed as 0, so an expected list also fixes where the gaps between the buttons
// are.
QList<int> ToolbarCommands(const QToolBar& bar)
{
    QList<int> ids;
    for (QAction* a : bar.actions())
        ids << (a->isSeparator() ? 0 : a->data().toInt());
    return ids;
}

// The manual clock has no effect until a test points clock_ at it, as the defragmentation test
// does before it makes its frames.
class MainFrameTest : public GuiFixture {
protected:
    // For the tests whose waits pass on the test's own clock (clock_ = &manualClock_).
    ManualClock manualClock_;
};

// One set of connection settings with the text the port pane must show for it. The fields stand in
// the order of the settings, while the text puts parity before data bits and stop bits.
struct PortCase {
    int portChoice, serialPort, baudRate, dataBits, stopBits, parity;
    const char* shown;
};

TEST_F(MainFrameTest, PortPaneShowsTheSettingsOfTheConnection)
{
    MainFrame& frame = MakeFrame();
    // The pane starts in the offline look until a connection is open.
    EXPECT_TRUE(frame.StatusPanes()->PortOffline());
    // The offline look goes with an empty text, both at the start and after ShowPortStatus(true)
    // at the end.
    EXPECT_EQ(frame.StatusPanes()->PortText(), QString());

    // Parity 0, 1 and 2 show as N, O and E. Stop bits 0 and 1 both show as 1, and 2 shows as 2. So
    // 9600, 7, 2, 2 on port 3 reads "Com3,9600,E,7,2". With port choice 0 the same serial values
    // are left out and only "USB" shows.
    const PortCase cases[] = {
        {1, 3, 9600, 7, 2, 2, "Com3,9600,E,7,2"},
        {1, 3, 9600, 7, 0, 0, "Com3,9600,N,7,1"},
        {1, 1, 115200, 8, 1, 1, "Com1,115200,O,8,1"},
        {0, 3, 9600, 7, 2, 2, "USB"},
    };
    for (const PortCase& c : cases) {
        settings_.portChoice = c.portChoice;
        settings_.serialPort = c.serialPort;
        settings_.baudRate = c.baudRate;
        settings_.dataBits = c.dataBits;
        settings_.stopBits = c.stopBits;
        settings_.parity = c.parity;
        // The settings are changed directly, so the pane is told to read them again. The argument
        // says whether the connection is offline: false shows the settings, true empties the pane.
        frame.Prompts().ShowPortStatus(false);
        EXPECT_EQ(frame.StatusPanes()->PortText(), QLatin1String(c.shown));
        EXPECT_FALSE(frame.StatusPanes()->PortOffline());
    }
    frame.Prompts().ShowPortStatus(true);
    EXPECT_TRUE(frame.StatusPanes()->PortOffline());
    EXPECT_EQ(frame.StatusPanes()->PortText(), QString());
}

TEST_F(MainFrameTest, PortPaneNamesTheOpenDeviceWhole)
{
    MainFrame& frame = MakeFrame();
    StartTerminal();
    frame.Execute(kCmdSetting);
    // The command may still be at work when Execute returns, so the pane is read only once the
    // frame is idle.
    ASSERT_TRUE(WaitIdle());
    // With a real device open, its path takes the place of the ComN name; the rest keeps the order
    // baud rate, parity, data bits, stop bits.
    EXPECT_EQ(frame.StatusPanes()->PortText(), terminal_->DevicePath() + QStringLiteral(",115200,N,8,1"));
    EXPECT_TRUE(frame.StatusPanes()->PortTextFits());
}

TEST_F(MainFrameTest, UsbChosenWithoutALinkOnlyChangesTheChoiceAndTheMarks)
{
    MainFrame& frame = MakeFrame();
    // Starting from serial makes the USB command a real change, so the marks checked below must
    // move.
    settings_.portChoice = 1;
    frame.SetStatusText(QStringLiteral("before"));
    frame.Execute(kCmdPortUsb);
    EXPECT_EQ(settings_.portChoice, 0);
    EXPECT_TRUE(frame.Action(kCmdPortUsb)->isChecked());
    EXPECT_FALSE(frame.Action(kCmdPortSerial)->isChecked());
    // No link is made and the port pane keeps its look until the next connection.
    EXPECT_EQ(frame.Core().link, nullptr);
    EXPECT_TRUE(frame.StatusPanes()->PortOffline());
    // No port status event means the pane was not even asked to redraw, which is stronger than
    // finding it unchanged.
    EXPECT_TRUE(scripted_.EventsOf(ScriptedPrompts::Kind::PortStatus).empty());
    EXPECT_TRUE(scripted_.MessageIds().empty());

    // The way back moves the setting and both marks together, so exactly one of the two port items
    // is marked after each choice.
    frame.Execute(kCmdPortSerial);
    EXPECT_EQ(settings_.portChoice, 1);
    EXPECT_TRUE(frame.Action(kCmdPortSerial)->isChecked());
    EXPECT_FALSE(frame.Action(kCmdPortUsb)->isChecked());
}

TEST_F(MainFrameTest, CheckMarksFollowTheSettings)
{
    MainFrame& frame = MakeFrame();
    struct Case {
        int cr, lf, del, port;
    };
    for (const Case c : {Case{1, 1, 0, 1}, Case{0, 1, 1, 0}, Case{1, 0, 1, 1}, Case{0, 0, 0, 0}}) {
        // These writes go past the menu items, so the marks are out of date until the menu is told
        // it is about to show. For the second case, 0, 1, 1, 0, the marks must then be line feed,
        // delete and USB.
        settings_.addCarriageReturn = c.cr;
        settings_.addLineFeed = c.lf;
        settings_.deleteAfterReceive = c.del;
        settings_.portChoice = c.port;
        // Opening a menu refreshes its items, as the menus of the window do.
        emit frame.menuBar()->actions().at(2)->menu()->aboutToShow();
        EXPECT_EQ(frame.Action(kCmdAddCarriageReturn)->isChecked(), c.cr == 1);
        EXPECT_EQ(frame.Action(kCmdAddLineFeed)->isChecked(), c.lf == 1);
        EXPECT_EQ(frame.Action(kCmdDeleteAfterReceive)->isChecked(), c.del == 1);
        EXPECT_EQ(frame.Action(kCmdPortUsb)->isChecked(), c.port == 0);
        EXPECT_EQ(frame.Action(kCmdPortSerial)->isChecked(), c.port == 1);
    }
    // Each receive option item toggles its setting and its mark with it.
    for (int id : {kCmdAddCarriageReturn, kCmdAddLineFeed, kCmdDeleteAfterReceive}) {
        // The last case above left the three options at 0, so one trigger turns each of them on. A
        // case added at the end with a 1 in one of the first three fields would turn that option
        // off here.
        frame.Action(id)->trigger();
        EXPECT_TRUE(frame.Action(id)->isChecked()) << id;
    }
    EXPECT_EQ(settings_.addCarriageReturn, 1);
    EXPECT_EQ(settings_.addLineFeed, 1);
    EXPECT_EQ(settings_.deleteAfterReceive, 1);
    // A second trigger brings the setting back to 0, which shows that the item toggles and does
    // not just switch on.
    frame.Action(kCmdAddLineFeed)->trigger();
    EXPECT_EQ(settings_.addLineFeed, 0);
    EXPECT_FALSE(frame.Action(kCmdAddLineFeed)->isChecked());
}

TEST_F(MainFrameTest, ModeSwitchLoadsTheMenuAndToolbarOfTheMode)
{
    MainFrame& frame = MakeFrame();
    // The command is sent twice to show that asking for the current mode keeps it and does not
    // flip to the other one.
    frame.Execute(kCmdRemoteMode);
    frame.Execute(kCmdRemoteMode);
    // Twice in a row still shows remote mode, with its menu (no "Add").
    EXPECT_TRUE(frame.InRemoteMode());
    EXPECT_FALSE(MenuCommands(frame).contains(kCmdAddProject));
    // The 0 is a separator. Remote mode has neither the Add button nor the separator after it,
    // both of which the project mode list below has.
    EXPECT_EQ(ToolbarCommands(*frame.ToolBar()), (QList<int>{kCmdReceive, 0, kCmdFirmwareToolbar}));
    EXPECT_EQ(frame.Action(kCmdHelpTopics)->text(), QStringLiteral("Help"));

    frame.Execute(kCmdProjectMode);
    EXPECT_FALSE(frame.InRemoteMode());
    EXPECT_TRUE(MenuCommands(frame).contains(kCmdAddProject));
    EXPECT_EQ(frame.Action(kCmdAddProject)->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    EXPECT_EQ(ToolbarCommands(*frame.ToolBar()),
              (QList<int>{kCmdAddProjectToolbar, 0, kCmdReceive, 0, kCmdFirmwareToolbar}));
    EXPECT_EQ(frame.Action(kCmdHelpTopics)->text(), QStringLiteral("Help Topics"));
    // Project mode, too, must stand a second request.
    frame.Execute(kCmdProjectMode);
    EXPECT_FALSE(frame.InRemoteMode());
}

TEST_F(MainFrameTest, MenusCarryEveryCommandWithItsTextPromptAndState)
{
    MainFrame& frame = MakeFrame();
    frame.SwitchToProjectMode();
    // The whole list is compared, so a command that is missing, added or moved to another place
    // fails the test. Whoever changes the menus must change this list with them, in menu order.
    const QList<int> expected = {kCmdAddProject,
                                 kCmdReceive,
                                 kCmdExit,
                                 kCmdProjectMode,
                                 kCmdRemoteMode,
                                 kCmdPortUsb,
                                 kCmdPortSerial,
                                 kCmdSetting,
                                 kCmdAddCarriageReturn,
                                 kCmdAddLineFeed,
                                 kCmdDeleteAfterReceive,
                                 kCmdDaemonToggle,
                                 kCmdDaemonSetup,
                                 kCmdFormatC,
                                 kCmdFormatD,
                                 kCmdFirmwareUpdate,
                                 kCmdCradleUpgrade,
                                 kCmdDefragD,
                                 kCmdLanguageSupport,
                                 kCmdHelpTopics,
                                 kCmdAbout,
                                 kCmdCradleVersion};
    EXPECT_EQ(MenuCommands(frame), expected);
    // Texts are matched letter by letter, here with the two spaces before the drive.
    EXPECT_EQ(frame.Action(kCmdFormatC)->text(), QStringLiteral("Format  C:"));
    EXPECT_EQ(frame.Action(kCmdExit)->text(), QStringLiteral("E&xit"));
    EXPECT_EQ(frame.Action(kCmdDaemonToggle)->text(), QStringLiteral("Daemon Start"));
    EXPECT_EQ(frame.Action(kCmdReceive)->statusTip(), QStringLiteral("Receive data file from Terminal"));
    EXPECT_EQ(frame.Action(kCmdReceive)->toolTip(), QStringLiteral("Receive"));
    EXPECT_EQ(frame.Action(kCmdFirmwareToolbar)->toolTip(), QStringLiteral("Upgrate new Firmware"));
    EXPECT_EQ(frame.Action(kCmdAddProjectToolbar)->toolTip(), QStringLiteral("Add"));

    // This list also names toolbar and tray commands, which the walk through the menu bar does not
    // reach.
    for (int id : {kCmdAddProject, kCmdAddProjectToolbar, kCmdReceive, kCmdSetting, kCmdPortUsb, kCmdDaemonToggle,
                   kCmdDaemonSetup, kCmdFormatC, kCmdFormatD, kCmdDefragD, kCmdCradleUpgrade, kCmdFirmwareUpdate,
                   kCmdFirmwareToolbar, kCmdLanguageSupport, kCmdCradleVersion, kCmdAbout, kCmdHelpTopics, kCmdTrayShow,
                   kCmdTrayExit})
        EXPECT_TRUE(frame.Action(id)->isEnabled()) << id;
    // The tray menu: "Show" and "Exit".
    QStringList tray;
    for (QAction* a : frame.TrayMenu()->actions())
        tray << a->text();
    EXPECT_EQ(tray, (QStringList{QStringLiteral("Show"), QStringLiteral("Exit")}));
}

TEST_F(MainFrameTest, WindowTrayAndAboutBoxShowTheProgramsOwnIcon)
{
    // The renders of packaging/icons/quendrel.svg that the build embeds.
    const QImage render48(QStringLiteral(":/icons/quendrel-48.png"));
    const QImage render32(QStringLiteral(":/icons/quendrel-32.png"));
    // Two null images compare equal, so a render that failed to load could match a missing icon
    // and pass; these checks rule that out.
    ASSERT_FALSE(render48.isNull());
    ASSERT_FALSE(render32.isNull());
    MainFrame& frame = MakeFrame();
    // Each size must be offered by the icon itself and not come from scaling another. The pixels
    // are compared at 48 only.
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        EXPECT_TRUE(frame.windowIcon().availableSizes().contains(QSize(size, size))) << size;
    // Images must have the same format to compare equal, and the icon, the tray and the files may
    // deliver different ones.
    const auto premultiplied = [](const QImage& image) {
        return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    };
    EXPECT_EQ(premultiplied(frame.windowIcon().pixmap(48, 48).toImage()), premultiplied(render48));
    // The tray shows it too (made even where no tray host is there to show it).
    ASSERT_NE(frame.Tray(), nullptr);
    EXPECT_EQ(premultiplied(frame.Tray()->icon().pixmap(48, 48).toImage()), premultiplied(render48));

    AboutDialog about;
    // Keeps the picture of the last label that has one. If no label has a picture it stays null
    // and cannot equal the render, which was checked above.
    QImage shown;
    for (const QLabel* label : about.findChildren<QLabel*>()) {
        if (!label->pixmap().isNull())
            shown = label->pixmap().toImage();
    }
    EXPECT_EQ(premultiplied(shown), premultiplied(render32));
}

TEST_F(MainFrameTest, UpgradeCradleFirmwareOpensItsDialogOnTheDfuDevices)
{
    SimulatedDfuLibrary usb;
    // Set before MakeFrame, so the frame works with the simulated bus from the start.
    dfuLibrary_ = &usb;
    MainFrame& frame = MakeFrame();
    // No cradle on the bus: 61290, and no dialog stays.
    frame.Execute(kCmdCradleUpgrade);
    EXPECT_EQ(scripted_.MessageIds(), std::vector<int>{msg::kNoDevice});
    // The message takes the place of the dialog, so no modal window may be left open.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    SimulatedDfuOptions cradle;
    cradle.productName = QStringLiteral("Desk Cradle");
    usb.AddDevice(cradle);
    QString shown;
    // The dialog is modal, so Execute does not return until it is closed. The timer has to be
    // queued before Execute and then fires inside the dialog's own event loop, where it reads the
    // device box and closes the dialog. The captured text is still alive then because the test is
    // waiting in Execute.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<CradleUpgradeDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        shown = dialog->DeviceBox()->currentText();
        // Rejecting ends the modal loop without accepting the dialog, and Execute can return.
        dialog->reject();
    });
    frame.Execute(kCmdCradleUpgrade);
    // The text stays empty if the timer never found the dialog, so this also proves that the
    // dialog opened.
    EXPECT_EQ(shown, QStringLiteral("Desk Cradle"));
}

TEST_F(MainFrameTest, StatusBarPanesShowTextPortAndActivity)
{
    MainFrame& frame = MakeFrame();
    EXPECT_EQ(frame.StatusPanes()->Text(), QStringLiteral("Ready"));
    frame.Prompts().SetStatusText(QStringLiteral("Passing a.dat ......"));
    EXPECT_EQ(frame.StatusPanes()->Text(), QStringLiteral("Passing a.dat ......"));
    // Frames 1 to 4 are the moving pictures and are reported back as given.
    for (int f : {1, 2, 3, 4}) {
        frame.Prompts().SetLinkActivityIcon(f);
        EXPECT_EQ(frame.StatusPanes()->ActivityFrame(), f);
    }
    // Frame 0 means no activity, and 5, beyond the last picture, also ends as 0.
    frame.Prompts().SetLinkActivityIcon(0);
    EXPECT_EQ(frame.StatusPanes()->ActivityFrame(), 0);
    frame.Prompts().SetLinkActivityIcon(5);
    EXPECT_EQ(frame.StatusPanes()->ActivityFrame(), 0);
}

TEST_F(MainFrameTest, LogShowsTheNewestLineOnTop)
{
    MainFrame& frame = MakeFrame();
    // The lines arrive as A, B, C and the view holds them as C, B, A. The scripted dialogs keep
    // the order of arrival, which is why their list below reads the other way round.
    for (const char* line : {"A", "B", "C"})
        frame.Prompts().AddLogLine(QString::fromLatin1(line));
    EXPECT_EQ(frame.Log()->Lines(), (QStringList{"C", "B", "A"}));
    // An empty text is a line too; nothing is added to any text.
    frame.Prompts().AddLogLine(QString());
    EXPECT_EQ(frame.Log()->Lines(), (QStringList{"", "C", "B", "A"}));
    // The dialog side hears of every line as well.
    EXPECT_EQ(scripted_.LogLines(), (QStringList{"A", "B", "C", ""}));
    // A terminal name's control characters show as \xNN in the log.
    frame.Prompts().AddLogLine(QString::fromLatin1("Copy D:\\\x1b]0;PWN\x07.\x9b"
                                                   "2J OK"));
    // The backslash that belongs to the path stays single and is followed by the one that starts
    // \x1b, hence two in a row. Printable characters pass unchanged.
    EXPECT_EQ(frame.Log()->Lines().front(), QStringLiteral("Copy D:\\\\x1b]0;PWN\\x07.\\x9b2J OK"));
}

TEST_F(MainFrameTest, RemoteWindowSplitsIntoHalvesAsTheFrameResizes)
{
    MainFrame& frame = MakeFrame();
    frame.SwitchToRemoteMode();
    frame.show();
    frame.resize(900, 700);
    // The sizes settle through resize events, so these are processed before the splitters are
    // read.
    QCoreApplication::processEvents();
    const QList<int> rows = frame.Remote()->Outer()->sizes();
    const QList<int> columns = frame.Remote()->Inner()->sizes();
    ASSERT_EQ(rows.size(), 2);
    ASSERT_EQ(columns.size(), 2);
    // Half of 700 is 350 and half of 900 is 450; the 2 leaves room for rounding. The upper row is
    // half of the whole frame, so the log below gets what the bars leave over.
    EXPECT_NEAR(rows[0], 350, 2);
    EXPECT_NEAR(columns[0], 450, 2);
    // The log fills its pane: only the list scrolls.
    EXPECT_EQ(frame.Log()->List()->size(), frame.Log()->size());

    // F6 and Shift+F6 go round the three panes.
    QApplication::setActiveWindow(&frame);
    // Starting in the log makes the first F6 show the step round the end: log, PC pane, terminal
    // pane, log. Shift+F6 then goes from the log back to the terminal pane.
    frame.Log()->List()->setFocus();
    QTest::keyClick(&frame, Qt::Key_F6);
    EXPECT_EQ(QApplication::focusWidget(), frame.Remote()->PcPane());
    QTest::keyClick(&frame, Qt::Key_F6);
    EXPECT_EQ(QApplication::focusWidget(), frame.Remote()->TerminalPane());
    QTest::keyClick(&frame, Qt::Key_F6);
    EXPECT_EQ(QApplication::focusWidget(), frame.Log()->List());
    QTest::keyClick(&frame, Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), frame.Remote()->TerminalPane());
    frame.hide();
}

TEST_F(MainFrameTest, SettingsAreWrittenOnceWhenTheFrameGoes)
{
    MakeFrame();
    // The commands change the settings in memory only. The block below opens the profile while the
    // frame still lives, to show that the choice has not reached the file yet.
    frame_->Execute(kCmdPortUsb);
    frame_->Execute(kCmdDeleteAfterReceive);
    {
        QSettings before(ProfilePath(), QSettings::IniFormat);
        EXPECT_FALSE(before.contains(QStringLiteral("Settings/PortChoice")));
    }
    // Destroying the frame is what writes the settings, so the profile is opened again only after
    // this line.
    frame_.reset();
    QSettings after(ProfilePath(), QSettings::IniFormat);
    EXPECT_EQ(after.value(QStringLiteral("Settings/PortChoice")).toInt(), 0);
    EXPECT_EQ(after.value(QStringLiteral("Settings/Delete")).toInt(), 1);
}

TEST_F(MainFrameTest, AtExitOnlyWhatTheUserChangedIsWrittenOverWhatAnotherProgramWrote)
{
    // The frame must exist before the other program writes, so that it cannot know the new values
    // when it saves its own.
    MakeFrame();
    // Meanwhile the command-line tool's daemon-setup writes the profile.
    {
        SettingsStore cli(ProfilePath());
        cli.SetInt(QStringLiteral("Standby"), QStringLiteral("TimeInterval"), 60);
        cli.SetString(QStringLiteral("Standby"), QStringLiteral("string1"), QStringLiteral("C:\\DATA\\A.TXT"));
        // Puts the values into the file now, while the frame is still open, as a separate program
        // would.
        cli.Sync();
    }
    // The one setting changed in this window, and so the one it may write on its way out.
    frame_->Execute(kCmdPortUsb);
    frame_.reset();
    SettingsStore after(ProfilePath());
    // The default of -1 tells a stored 0 from a missing key, which matters because USB is stored
    // as 0.
    EXPECT_EQ(after.GetInt(QStringLiteral("Settings"), QStringLiteral("PortChoice"), -1), 0);
    // A frame that wrote back all it had read at the start would lose the 60 and the path.
    EXPECT_EQ(after.GetInt(QStringLiteral("Standby"), QStringLiteral("TimeInterval"), -1), 60);
    EXPECT_EQ(after.GetString(QStringLiteral("Standby"), QStringLiteral("string1"), QString()),
              QStringLiteral("C:\\DATA\\A.TXT"));
    // What nobody changed is not written at all.
    EXPECT_EQ(after.GetInt(QStringLiteral("Settings"), QStringLiteral("Baudrate"), -1), -1);
}

TEST_F(MainFrameTest, CompanionLanguageSelectsTheMenuLanguage)
{
    MainFrame& frame = MakeFrame();
    // The code is set before the mode switch because the switch loads the menus and picks their
    // language: code 2 leads to language id 1028, and code 3 further down to 1033.
    companion_.languageCode = 2;
    frame.SwitchToRemoteMode();
    EXPECT_EQ(frame.LanguageId(), 1028);
    const QString file = frame.menuBar()->actions().at(0)->text();
    EXPECT_NE(file, QStringLiteral("File"));
    // A Chinese title takes the access key of its English one.
    EXPECT_EQ(file, MenuTitle(kRemoteMenu, 0) + QStringLiteral("(&F)"));
    EXPECT_NE(frame.Action(kCmdFormatC)->text(), QStringLiteral("Format  C:"));
    // The remote menu in that language still has no "Add".
    EXPECT_FALSE(MenuCommands(frame).contains(kCmdAddProject));

    companion_.languageCode = 3;
    // Going back to English shows that the switch replaces the texts again and does not keep those
    // of the first language.
    frame.SwitchToProjectMode();
    EXPECT_EQ(frame.LanguageId(), 1033);
    EXPECT_EQ(frame.menuBar()->actions().at(0)->text(), QStringLiteral("&File"));
    EXPECT_EQ(frame.Action(kCmdFormatC)->text(), QStringLiteral("Format  C:"));
}

TEST_F(MainFrameTest, MenuTitlesHaveAccessKeysAndAltFOpensFile)
{
    MainFrame& frame = MakeFrame();
    // The menus are loaded anew for each language code, since translated titles may lack an access
    // key or share one.
    for (int code : {3, 4, 1}) {
        companion_.languageCode = code;
        frame.SwitchToProjectMode();
        // Every level of the bar: its titles' keys are there and differ.
        std::vector<QList<QAction*>> levels{frame.menuBar()->actions()};
        // Walked by index because the list grows on the way: each menu found is added at the end,
        // and size() is read again on each turn until no deeper level is left.
        for (size_t n = 0; n < levels.size(); ++n) {
            // The keys start empty for each level, since a letter has to be unique only among the
            // titles shown together; two different submenus may both use it.
            QSet<QChar> keys;
            for (QAction* title : levels[n]) {
                // Only titles that open a menu are checked; plain commands and separators are
                // passed over.
                if (!title->menu())
                    continue;
                const QChar key = AccessKeyOf(title->text());
                EXPECT_FALSE(key.isNull()) << code << " " << title->text().toStdString();
                EXPECT_FALSE(keys.contains(key)) << code << " " << title->text().toStdString();
                keys.insert(key);
                levels.push_back(title->menu()->actions());
            }
        }
    }
    // The loop ended with another language, so English is chosen again before the title and its F
    // key are tested.
    companion_.languageCode = 3;
    frame.SwitchToRemoteMode();
    EXPECT_EQ(frame.menuBar()->actions().at(0)->text(), QStringLiteral("&File"));
    frame.show();
    // Key presses reach the menu bar only in the active window, so the test stops here if the
    // window never becomes active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    QTest::keyClick(&frame, Qt::Key_F, Qt::AltModifier);
    QMenu* file = frame.menuBar()->actions().at(0)->menu();
    // The menu may open a little after the key press, so the test waits for it, for at most 2000
    // ms.
    EXPECT_TRUE(QTest::qWaitFor([&] { return file->isVisible(); }, 2000));
    // An open popup menu holds on to keyboard and mouse, so it is closed before the test ends.
    file->close();
}

TEST_F(MainFrameTest, DefragmentationEndsWithALogLine)
{
    struct Case {
        bool dFormatted;
        const char* key;
    };
    // The twelve seconds of the format wait pass on a clock of the test's own.
    clock_ = &manualClock_;
    // Both outcomes must leave a line in the log: a D drive that is not formatted gets its own
    // text and not silence.
    for (const Case c : {Case{false, "text.defrag.unformatted"}, Case{true, "text.defrag.done"}}) {
        // A fresh window on a fresh terminal for each case.
        frame_.reset();
        // The frame goes before the terminal, so that it is not left holding a connection to a
        // terminal that is gone.
        terminal_.reset();
        MainFrame& frame = MakeFrame();
        sim::TerminalConfig config;
        config.dFormatted = c.dFormatted;
        StartTerminal(config);
        frame.Execute(kCmdDefragD);
        // The closing line is in the log only once the command has ended, so a wait that runs out
        // stops the test.
        ASSERT_TRUE(WaitIdle(60000));
        // An ASSERT because front() must not be called on an empty list.
        ASSERT_FALSE(frame.Log()->Lines().isEmpty()) << c.key;
        // The log keeps its newest line first, so front() is the last thing the command wrote. The
        // expected text is looked up by its key, so a change of wording does not break the test.
        EXPECT_EQ(frame.Log()->Lines().front(), ProgramText(c.key));
    }
}

} // namespace
} // namespace quendrel::test
