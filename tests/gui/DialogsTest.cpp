// The window's dialogs: the progress window and its self-closing format wait,
// the COM Port Setting and USB Select forms.

#include "base/AppContext.h"
#include "base/AppSettings.h"
#include "base/CancelRequest.h"
#include "base/Clock.h"
#include "base/Companion.h"
#include "gui/SimulatorPort.h"
#include "gui/dialogs/ComPortDialog.h"
#include "gui/dialogs/ProgressWindow.h"
#include "gui/dialogs/UsbSelectDialog.h"
#include "gui/frame/GuiPrompts.h"
#include "link/CradlePort.h"
#include "link/PdtLink.h"
#include "link/ProgressDialog.h"
#include "link/SerialCom.h"
#include "ops/LinkSession.h"
#include "sim/SimulatedTerminal.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace quendrel::test {
namespace {

using namespace quendrel::gui;

// The kinds are given as raw numbers with the title and label each must produce. OfferCancel is
// not called for any of them, so the button has to stay hidden throughout.
TEST(ProgressWindowTest, TitlesByKindAndTheButtonStaysHidden)
{
    GuiPrompts prompts;
    ManualClock clock;
    struct Case {
        int kind;
        const char* title;
        const char* label;
    };
    // One Windows path goes in for all three. Download shows its file name behind a forward slash,
    // upload behind a backslash, and kind 3 shows no label although it is given the path too.
    for (const Case c :
         {Case{0, "Download....", ".../A.DAT"}, Case{1, "UpLoad....", "...\\A.DAT"}, Case{3, "File Defra.....", ""}}) {
        CProgressDlg dialog(prompts, clock, c.kind, 0, 1000, QStringLiteral("c:\\data\\A.DAT"));
        dialog.Open();
        ProgressWindow* window = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            // The window is looked up among the application's top-level widgets. One that exists
            // but is hidden, such as one closed by an earlier case, is passed over.
            if (auto* p = qobject_cast<ProgressWindow*>(w); p && p->isVisible())
                window = p;
        }
        ASSERT_NE(window, nullptr) << c.kind;
        EXPECT_EQ(window->windowTitle(), QLatin1String(c.title));
        EXPECT_EQ(window->Label(), QLatin1String(c.label));
        // No empty line above the bar when there is no label.
        EXPECT_EQ(window->LabelShown(), *c.label != '\0') << c.kind;
        EXPECT_TRUE(window->ButtonHidden());
        EXPECT_EQ(window->Position(), 0);
        dialog.SetProgress(512);
        // Position is a percentage of the range, not the raw value: 512 of 0 to 1000 is 51.2
        // percent, which shows as 51.
        EXPECT_EQ(window->Position(), 51);
        dialog.Close();
        EXPECT_FALSE(window->isVisible());
    }
}

// Gives the first visible progress window, or null when none is open, so callers check the result
// before using it. The order of the top-level widgets is not fixed, so this suits tests that have
// one such window open at a time.
ProgressWindow* ShownProgressWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* p = qobject_cast<ProgressWindow*>(w); p && p->isVisible())
            return p;
    }
    return nullptr;
}

TEST(ProgressWindowTest, CancelShowsWhereWorkCanStopAndAsksOnce)
{
    GuiPrompts prompts;
    ManualClock clock;
    for (const int kind : {CProgressDlg::kDownload, CProgressDlg::kUpload, CProgressDlg::kDefragment}) {
        SCOPED_TRACE(kind);
        // Declared before the dialog, so it is destroyed after the dialog that was given its
        // address. A fresh one for each kind starts without a request.
        CancelRequest cancel;
        CProgressDlg dialog(prompts, clock, kind, 0, 1000, QStringLiteral("c:\\data\\A.DAT"));
        // The offer comes before Open, so the button is expected as soon as the window shows.
        dialog.OfferCancel(&cancel);
        dialog.Open();
        ProgressWindow* window = ShownProgressWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(window->ButtonHidden());
        auto* button = window->findChild<QPushButton*>();
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(cancel.Requested());
        // Pressed once: the work is ending, and the button says so by going grey.
        EXPECT_FALSE(button->isEnabled());
        // Clears the flag the click has set. Without this the check after Escape would see the old
        // request and could not tell whether Escape made a second one.
        cancel.Reset();
        QTest::keyClick(window, Qt::Key_Escape);
        EXPECT_FALSE(cancel.Requested());
        EXPECT_TRUE(window->isVisible());
        // Withdrawing takes the button away while the window is still open, for work that has
        // passed the point where it can stop.
        dialog.WithdrawCancel();
        EXPECT_TRUE(window->ButtonHidden());
        dialog.Close();
    }
    // Without a request to make (the command-line tool) and in the format wait, no button.
    CancelRequest cancel;
    CProgressDlg wait(prompts, clock, CProgressDlg::kFormatWait, 0, 10, QString());
    // The offer is made here just as in the loop, so the hidden button follows from the kind and
    // not from a missing request.
    wait.OfferCancel(&cancel);
    wait.Open();
    ASSERT_NE(ShownProgressWindow(), nullptr);
    EXPECT_TRUE(ShownProgressWindow()->ButtonHidden());
    QTest::keyClick(ShownProgressWindow(), Qt::Key_Escape);
    EXPECT_FALSE(cancel.Requested());
    wait.Close();
}

// Escape is the first input here, while the request is still to be made. In the test above it
// comes after the button has been used and must do nothing.
TEST(ProgressWindowTest, EscapeCancelsWhereCancelIsOffered)
{
    GuiPrompts prompts;
    ManualClock clock;
    CancelRequest cancel;
    CProgressDlg dialog(prompts, clock, CProgressDlg::kDownload, 0, 1000, QStringLiteral("A.DAT"));
    dialog.OfferCancel(&cancel);
    dialog.Open();
    ASSERT_NE(ShownProgressWindow(), nullptr);
    QTest::keyClick(ShownProgressWindow(), Qt::Key_Escape);
    EXPECT_TRUE(cancel.Requested());
    dialog.Close();
}

// The twelve seconds are counted on the manual clock, while the window's own timer runs in the
// real event loop. The test can so play the whole wait in about a second.
TEST(ProgressWindowTest, FormatWaitClosesItselfAfterTwelveSeconds)
{
    GuiPrompts prompts;
    ManualClock clock;
    CProgressDlg dialog(prompts, clock, CProgressDlg::kFormatWait, 0, 10, QString());
    dialog.StartFormatWait();
    dialog.Open();
    ProgressWindow* window = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* p = qobject_cast<ProgressWindow*>(w); p && p->isVisible())
            window = p;
    }
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Format...."));
    EXPECT_EQ(window->Label(), QString());

    // Six seconds pass: the bar stands at half; then the rest of the twelve.
    int halfway = -1;
    bool modal = false;
    // Both callbacks are queued before RunFormatWait, because that call blocks until the wait is
    // over and they can only run inside its event loop.
    QTimer::singleShot(50, [&] { clock.Advance(6000); });
    // The 650 ms after the first advance give the window's timer time to notice it and move the
    // bar: 6000 of 12000 ms is 50 percent. The position is read before the clock moves on, since
    // the second advance ends the wait.
    QTimer::singleShot(700, [&] {
        halfway = window->Position();
        modal = window->isModal();
        clock.Advance(6000);
    });
    // This one measures real time. Staying below 5000 ms shows that the wait follows the clock it
    // was given and does not sit through twelve real seconds.
    QElapsedTimer elapsed;
    elapsed.start();
    prompts.RunFormatWait(dialog);
    // Nobody touched the dialog: its own timer ended the wait.
    EXPECT_FALSE(dialog.IsOpen());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(halfway, 50);
    EXPECT_TRUE(modal);
    EXPECT_LT(elapsed.elapsed(), 5000);
}

TEST(ComPortDialogTest, ListsThePortsThePortInUseAndTheSimulatedTerminal)
{
    TtyInfo tty;
    tty.devicePath = QStringLiteral("/dev/ttyUSB7");
    tty.baudRate = 9600;
    tty.dataBits = 7;
    tty.parity = 2;
    tty.stopBits = 2;
    ComPortDialog dialog(tty, {QStringLiteral("/dev/ttyS0"), QStringLiteral("/dev/ttyS1")}, SimulatorPort::PortName(),
                         QString());
    // The expected order is the device in use, then the ports as passed in, then the simulated
    // terminal.
    QStringList ports;
    for (int i = 0; i < dialog.PortList()->count(); ++i)
        ports << dialog.PortList()->itemText(i);
    // The device in use stays in the list even when it is not present now.
    EXPECT_EQ(ports, (QStringList{"/dev/ttyUSB7", "/dev/ttyS0", "/dev/ttyS1", "Simulated terminal"}));
    EXPECT_EQ(dialog.Device(), QStringLiteral("/dev/ttyUSB7"));
    EXPECT_EQ(dialog.BaudRate(), 9600u);
    EXPECT_EQ(dialog.DataBits(), 7);
    EXPECT_EQ(dialog.Parity(), 2);
    EXPECT_EQ(dialog.StopBits(), 2);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("COM Port Setting"));

    // Index 3 is the last of the four entries, the simulated terminal. Device is empty for it, so
    // a caller has to ask SimulatorChosen before relying on a path.
    dialog.PortList()->setCurrentIndex(3);
    EXPECT_TRUE(dialog.SimulatorChosen());
    EXPECT_EQ(dialog.Device(), QString());

    // A speed outside the usual list is still shown as stored.
    tty.baudRate = 14400;
    ComPortDialog odd(tty, {}, QString(), QString());
    EXPECT_EQ(odd.BaudRate(), 14400u);
    // With no ports passed in, the device from the record is the one entry left.
    EXPECT_EQ(odd.PortList()->count(), 1);
}

// The ttyS names count from 0 and the COM names from 1, so ttyS2 and COM3 both give 3. A result of
// 0 means that the device has no port number: ttyUSB0 is of another kind, and ttyS999, which would
// come to 1000, is out of range.
TEST(ComPortDialogTest, PortNumbersOfDevices)
{
    EXPECT_EQ(ComPortDialog::PortNumberOf(QStringLiteral("/dev/ttyS0")), 1);
    EXPECT_EQ(ComPortDialog::PortNumberOf(QStringLiteral("/dev/ttyS2")), 3);
    EXPECT_EQ(ComPortDialog::PortNumberOf(QStringLiteral("COM3")), 3);
    EXPECT_EQ(ComPortDialog::PortNumberOf(QStringLiteral("/dev/ttyUSB0")), 0);
    EXPECT_EQ(ComPortDialog::PortNumberOf(QStringLiteral("/dev/ttyS999")), 0);
}

// Accepts or rejects the dialog that comes up next, after choosing a port.
void AnswerNextDialog(bool accept, const QString& port = QString())
{
    // The callback waits in the event queue until the dialog's own loop turns, so this is called
    // before the call that opens the dialog, once per dialog. The arguments are captured by value
    // because this function has returned by then.
    QTimer::singleShot(0, [accept, port] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // A port is chosen only in the COM port form and only when one was named. Other dialogs
        // are just accepted or rejected, which lets the USB test use this helper too.
        if (auto* com = qobject_cast<ComPortDialog*>(dialog); com && !port.isEmpty())
            com->PortList()->setCurrentIndex(com->PortList()->findText(port));
        accept ? dialog->accept() : dialog->reject();
    });
}

TEST(ComPortDialogTest, ChoosingTheSimulatedTerminalStartsItAndConnectsToIt)
{
    SimulatorPort simulator;
    GuiPrompts prompts(&simulator);
    TtyInfo tty;
    AnswerNextDialog(true, SimulatorPort::PortName());
    ASSERT_TRUE(prompts.ShowSerialSettings(tty));
    ASSERT_TRUE(simulator.Running());
    // The record gets the path of the running terminal, not the text of the list entry that was
    // chosen.
    EXPECT_EQ(tty.devicePath, simulator.DevicePath());
    EXPECT_EQ(tty.acceptedWord, 1);

    // Offline leaves the record's accepted word at 0.
    AnswerNextDialog(false);
    EXPECT_FALSE(prompts.ShowSerialSettings(tty));
    // The same record still held 1 from the accepted dialog, so the 0 shows that rejecting writes
    // the word.
    EXPECT_EQ(tty.acceptedWord, 0);
}

TEST(ComPortDialogTest, ATypedPseudoTerminalPathReachesTheTerminalAndIsKept)
{
    QTemporaryDir root;
    sim::TerminalConfig config;
    config.rootDir = root.path();
    sim::SimulatedTerminal terminal(config);
    QString error;
    ASSERT_TRUE(terminal.Start(&error)) << error.toStdString();
    GuiPrompts prompts;
    AppSettings settings;
    settings.portChoice = 1;
    // The stored device differs from the one typed below, so the later comparison proves that the
    // typed path replaced it.
    settings.serialDevice = QStringLiteral("/dev/ttyS0");
    CompanionValues companion;
    SystemClock clock;
    AppContext context{settings, companion, prompts, clock};
    LinkSession session(context);
    // Every connect shows the dialog: the user types the device and presses Connect.
    bool typed = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<ComPortDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // A combo box has a line edit only when it is editable, so this also checks that a device
        // outside the list can be typed.
        QLineEdit* edit = dialog->PortList()->lineEdit();
        ASSERT_NE(edit, nullptr);
        // Selecting everything makes the keystrokes replace the path already in the field instead
        // of adding to it.
        edit->selectAll();
        QTest::keyClicks(edit, terminal.DevicePath());
        for (QAbstractButton* b : dialog->findChild<QDialogButtonBox*>()->buttons()) {
            // The button is found by its role, so its text does not matter. The flag records that
            // such a button was there.
            if (dialog->findChild<QDialogButtonBox*>()->buttonRole(b) == QDialogButtonBox::AcceptRole) {
                typed = true;
                QTest::mouseClick(b, Qt::LeftButton);
            }
        }
    });
    ASSERT_EQ(session.ConnectLink(0), 1);
    ASSERT_TRUE(typed);
    DiskInfo info;
    // A disk query that succeeds, and requests counted by the terminal, show that data really
    // travelled over the line and not merely that a device was opened.
    EXPECT_EQ(session.link->GetDiskInfo(info), 1);
    EXPECT_GT(terminal.Stats().requestsByCode.size(), 0U);
    // The choice is kept for the profile, and the dialog opens on it next time.
    EXPECT_EQ(settings.serialDevice, terminal.DevicePath());
    // The list passed in has only ttyS0, so the typed path can come from nowhere but the
    // transport's settings.
    ComPortDialog again(session.link->Transport()->Settings(), {QStringLiteral("/dev/ttyS0")}, QString(), QString());
    EXPECT_EQ(again.Device(), terminal.DevicePath());
    EXPECT_EQ(again.PortList()->currentText(), terminal.DevicePath());
    // The link is dropped before the terminal stops, the same order that GuiFixture::TearDown
    // keeps.
    session.link.reset();
    terminal.Stop();
}

TEST(UsbSelectDialogTest, ListsTheDevicesAndReturnsTheChoice)
{
    GuiPrompts prompts;
    const QStringList devices = {QStringLiteral("/dev/ttyACM0 (0483:5740) cradle"),
                                 QStringLiteral("/dev/ttyUSB0 (0403:6001) FT232R")};
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<UsbSelectDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->DeviceList()->count(), 2);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("USB Select"));
        // Row 1 differs from the 0 passed to ChooseUsbDevice, so the result has to come from the
        // list. A rejected dialog gives -1, which cannot be mistaken for the first device.
        dialog->DeviceList()->setCurrentIndex(1);
        dialog->accept();
    });
    EXPECT_EQ(prompts.ChooseUsbDevice(devices, 0), 1);
    AnswerNextDialog(false);
    EXPECT_EQ(prompts.ChooseUsbDevice(devices, 0), -1);
}

TEST(GuiPromptsTest, FileFiltersAndMessageTexts)
{
    // The first description already carries its pattern in brackets and is left alone; Kernel and
    // All do not, so theirs is added. Pairs are joined with two semicolons and the closing bars
    // dropped.
    EXPECT_EQ(GuiPrompts::QtFilter(QStringLiteral("Font File (*.sft) | *.sft ||")),
              QStringLiteral("Font File (*.sft)"));
    EXPECT_EQ(GuiPrompts::QtFilter(QStringLiteral("Kernel | *.bin | All | *.* ||")),
              QStringLiteral("Kernel (*.bin);;All (*.*)"));
    EXPECT_EQ(GuiPrompts::BoxText(QStringLiteral("a\r\nb")), QStringLiteral("a\nb"));
    // Line breaks stay; every other control character of a terminal's name shows as \xNN.
    EXPECT_EQ(GuiPrompts::BoxText(QString::fromLatin1("Copy \x1b]0;PWN\x07.\x9b"
                                                      "2J Fail!!\r\nwhy")),
              QStringLiteral("Copy \\x1b]0;PWN\\x07.\\x9b2J Fail!!\nwhy"));
}

TEST(GuiPromptsTest, EnterOnADestructiveQuestionAnswersTheHarmlessButton)
{
    GuiPrompts prompts;
    struct Case {
        Buttons buttons;
        bool safeDefault;
        Answer enter;
    };
    // The third case has no safe default and answers Yes, which shows that the harmless answers
    // come from the flag and not from the order of the buttons.
    for (const Case c : {Case{Buttons::YesNo, true, Answer::No}, Case{Buttons::OkCancel, true, Answer::Cancel},
                         Case{Buttons::YesNo, false, Answer::Yes}}) {
        QTimer::singleShot(0, [] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            // The key goes to the box and not to a button, so whichever button is the default gets
            // pressed.
            QTest::keyClick(box, Qt::Key_Return);
        });
        EXPECT_EQ(prompts.Ask({0, QStringLiteral("Format disk C:?"), MessageIcon::Question, c.safeDefault}, c.buttons),
                  c.enter);
    }
}

} // namespace
} // namespace quendrel::test
