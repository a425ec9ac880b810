// The connect guard and the presence check over a real pseudo-terminal.

#include "LinkTestSupport.h"

#include "link/CradlePort.h"
#include "link/UsbSerialPorts.h"
#include "ops/LinkSession.h"
#include "res/MessageIds.h"
#include "res/ResourceTexts.h"
#include "res/Strings.h"

#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

using namespace quendrel;
using namespace quendrel::test;
using namespace std::chrono_literals;

namespace {

// Plays the connect guard's counterpart: the session runs on a pseudo-terminal whose far end the
// test reads and answers by hand. ConnectLink waits for the probe's answer, so a connect that gets
// as far as the probe runs through OnLink on a second thread while AnswerProbe replies on the
// test's own. Session, prompts and settings are shared by both threads, so get() comes before
// their state is checked. Waits pass on the manual clock and are checked as slept milliseconds.
class LinkConnectionTest : public LinkFixture {
protected:
    // Built on the fixture's context, so changes a test makes to settings or prompts reach the
    // next ConnectLink. The session holds a link of its own in session.link; the fixture's link
    // member stays unopened in these tests.
    LinkSession session{context};

    // The terminal answers the next presence probe; false when none came.
    bool AnswerProbe()
    {
        // When nothing comes within 5 s of real time the read returns fewer than 14 bytes, and the
        // comparison with the whole probe packet fails.
        const QByteArray c = terminal.ReadCommand();
        if (c != Bytes(BuildCommandPacket(kTransferProbe, 0)))
            return false;
        terminal.Reply(1);
        return true;
    }
    int SerialDialogs() const { return static_cast<int>(prompts.EventsOf(ScriptedPrompts::Kind::SerialDialog).size()); }
};

} // namespace

TEST_F(LinkConnectionTest, NoProbeWithin30SecondsThenReopenAtStoredSpeedAndProbe)
{
    session.packetTrace = &trace;
    auto connected = OnLink([&] { return session.ConnectLink(0); });
    ASSERT_TRUE(AnswerProbe());
    ASSERT_EQ(connected.get(), 1);
    EXPECT_EQ(SerialDialogs(), 1);
    EXPECT_EQ(manual.SleptMs(), 1500); // 500 ms before the probe, 1000 ms after it
    CPdtLink& l = *session.link;

    // Connected and not forced: no dialog, nothing on the line.
    EXPECT_EQ(session.ConnectLink(0), 1);
    EXPECT_EQ(SerialDialogs(), 1);

    // A request 20 s later goes straight out, without a probe.
    manual.Advance(20'000);
    auto r = OnLink([&] { return l.SendCommand(kRequestDeleteFile, QStringLiteral("C:\\DATA\\A.DAT")); });
    // Also proves that no probe came first: a probe would be taken as a transfer of length 0 and
    // give empty request data. The literal is split because the C of the path is a hex digit and
    // would otherwise be read as part of the \x01 escape.
    EXPECT_EQ(terminal.AnswerRequest(QByteArray("\x65", 1)), QByteArray("\x01"
                                                                        "C:\\DATA\\A.DAT\r\n"));
    EXPECT_EQ(r.get(), 1);

    // 31 s after that success the port is reopened at the stored speed and probed.
    ASSERT_EQ(l.ReopenPort(9600), 1);
    EXPECT_EQ(l.Transport()->Settings().baudRate, 9600u);
    manual.Advance(31'000);
    r = OnLink([&] { return l.SendCommand(kRequestDeleteFile, QStringLiteral("C:\\DATA\\A.DAT")); });
    ASSERT_TRUE(AnswerProbe());
    terminal.AnswerRequest(QByteArray("\x64", 1));
    // The 0 comes from the terminal's answer 0x64, where 0x65 above gave 1; the reconnect itself
    // worked.
    EXPECT_EQ(r.get(), 0);
    EXPECT_EQ(l.Transport()->Settings().baudRate, 115200u);
}

TEST_F(LinkConnectionTest, SettingCommandShowsTheDialogEvenWhenConnectedAndKeepsItsChoice)
{
    session.packetTrace = &trace;
    auto connected = OnLink([&] { return session.ConnectLink(0); });
    ASSERT_TRUE(AnswerProbe());
    ASSERT_EQ(connected.get(), 1);
    // Stands for the user's choices in the dialog. They must arrive both in the stored settings
    // and in the transport that is opened next.
    prompts.serialDialogEdit = [](TtyInfo& tty) {
        tty.baudRate = 57600;
        tty.stopBits = 2;
    };
    // The argument 1 brings up the dialog although the link is connected. The port is then opened
    // with the new values and probed again, so the terminal has to answer a second time.
    connected = OnLink([&] { return session.ConnectLink(1); });
    ASSERT_TRUE(AnswerProbe()) << trace.Text().toStdString();
    EXPECT_EQ(connected.get(), 1);
    EXPECT_EQ(SerialDialogs(), 2);
    EXPECT_EQ(settings.baudRate, 57600);
    EXPECT_EQ(settings.stopBits, 2);
    EXPECT_EQ(session.link->Transport()->Settings().baudRate, 57600u);
    EXPECT_EQ(LinkSession::PortStatusText(settings), QStringLiteral("Com1,57600,N,8,2"));
}

TEST_F(LinkConnectionTest, OfflineSaysItsOwnCauseNotAnEarlierOne)
{
    auto connected = OnLink([&] { return session.ConnectLink(0); });
    ASSERT_TRUE(AnswerProbe());
    ASSERT_EQ(connected.get(), 1);
    // An earlier command failed and left its cause on the link.
    session.link->NoteFailure(QStringLiteral("No terminal answered on an earlier try."));
    prompts.Clear();
    prompts.serialDialogAnswers = {false};
    // Needs no second thread: with the dialog refused, no port is opened and no probe waits for an
    // answer.
    EXPECT_EQ(session.ConnectLink(1), 0);
    ASSERT_EQ(prompts.MessageTexts().size(), 1);
    EXPECT_EQ(prompts.MessageTexts().front(),
              Str(msg::kConnectFail) + QStringLiteral("\r\nOffline was chosen in COM Port Setting: no port is open."));
}

TEST_F(LinkConnectionTest, UsbProbeIsSentTwice100msApart)
{
    settings.portChoice = 0;
    settings.usbDevice = pty.SlavePath();
    auto connected = OnLink([&] { return session.ConnectLink(0); });
    ASSERT_TRUE(AnswerProbe());
    // The second probe comes even though the first one was answered, so it needs a reply of its
    // own.
    ASSERT_TRUE(AnswerProbe());
    EXPECT_EQ(connected.get(), 1);
    EXPECT_EQ(SerialDialogs(), 0);
    // 500 ms before the first probe, 100 ms between the two, 1000 ms after.
    EXPECT_EQ(manual.SleptMs(), 1600);
    EXPECT_EQ(session.link->TimeUnit(), 2);
}

TEST_F(LinkConnectionTest, FailedConnectsDeleteTheLinkAndSay61243)
{
    struct Case {
        const char* what;
        std::function<void()> arrange;
        // The ids of the messages in the order in which they are shown.
        std::vector<int> messages;
    };
    const std::vector<Case> cases = {
        // A port that does not open is reported by the connect and by the guard.
        {"open fails",
         [&] { settings.serialDevice = QStringLiteral("/nonexistent/ttyQ0"); },
         {msg::kConnectFail, msg::kConnectFail}},
        {"dialog cancelled", [&] { prompts.serialDialogAnswers = {false}; }, {msg::kConnectFail}},
        {"settings not accepted",
         [&] { prompts.serialDialogEdit = [](TtyInfo& t) { t.acceptedWord = 0; }; },
         {msg::kConnectFail}},
        // Nobody answers the probe: 5 s of silence on the manual clock.
        {"probe unanswered", [] {}, {msg::kConnectFail}},
    };
    for (const Case& c : cases) {
        // A working device and an unedited dialog are put back before the case arranges its fault;
        // otherwise the device that does not exist would also fail the cases after the first.
        settings.serialDevice = pty.SlavePath();
        prompts.Clear();
        prompts.serialDialogEdit = nullptr;
        c.arrange();
        EXPECT_EQ(session.ConnectLink(0), 0) << c.what;
        EXPECT_EQ(session.link, nullptr) << c.what;
        EXPECT_EQ(prompts.MessageIds(), c.messages) << c.what;
    }
    // The failed connects left no link object, and that has its own message; a link that exists
    // but has lost its line gives kConnectFailCheckPort instead.
    EXPECT_EQ(session.CheckConnected(), 0);
    EXPECT_EQ(prompts.MessageIds().back(), msg::kNotConnect);
}

// After "Connnet Fail..." the user reads what to do about it.
TEST_F(LinkConnectionTest, AFailedConnectSaysWhatToDoWithoutAUsbDeviceOrPermission)
{
    if (!ListUsbSerialPorts().isEmpty())
        GTEST_SKIP() << "this machine has a USB-serial device";
    settings.portChoice = 0;
    settings.usbDevice.clear();
    EXPECT_EQ(session.ConnectLink(0), 0);
    EXPECT_EQ(prompts.MessageTexts(), QStringList{"Connnet Fail...\r\n" + ProgramText("text.hint.nousb")});

    // A device the user may not open: the group that may is named.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root opens any device: no permission to lack";
    QTemporaryDir dir;
    const QString locked = dir.filePath(QStringLiteral("ttyLOCKED"));
    QFile file(locked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // An empty permission set denies opening even to the file's owner, which this process is.
    ASSERT_TRUE(file.setPermissions(QFileDevice::Permissions()));
    prompts.Clear();
    settings.portChoice = 1;
    settings.serialDevice = locked;
    EXPECT_EQ(session.ConnectLink(0), 0);
    ASSERT_FALSE(prompts.MessageTexts().isEmpty());
    // Start and end are compared separately, leaving the reason between the device name and the
    // hint open.
    EXPECT_TRUE(prompts.MessageTexts().front().startsWith("Connnet Fail...\r\n" + locked + ": "));
    EXPECT_TRUE(prompts.MessageTexts().front().endsWith("\r\n" + ProgramText("text.hint.dialout")));
}

TEST_F(LinkConnectionTest, CheckConnectedSeesALinkThatLostItsLine)
{
    auto connected = OnLink([&] { return session.ConnectLink(0); });
    ASSERT_TRUE(AnswerProbe());
    ASSERT_EQ(connected.get(), 1);
    EXPECT_EQ(session.CheckConnected(), 1);
    // Closes the line beneath the session, so the link object still exists while its port is gone.
    session.link->Transport()->CloseConnection();
    EXPECT_EQ(session.CheckConnected(), 0);
    EXPECT_EQ(prompts.MessageIds(), std::vector<int>{msg::kConnectFailCheckPort});
}

TEST(PortStatusText, SerialTextWithParityLetterAndUsb)
{
    AppSettings s;
    s.serialPort = 3;
    s.baudRate = 9600;
    s.dataBits = 7;
    s.stopBits = 0;
    // A stored stopBits of 0 is shown as 1, while 2 is shown as 2; parity 0 gives N and parity 1
    // gives O.
    EXPECT_EQ(LinkSession::PortStatusText(s), QStringLiteral("Com3,9600,N,7,1"));
    s.parity = 1;
    s.stopBits = 2;
    EXPECT_EQ(LinkSession::PortStatusText(s), QStringLiteral("Com3,9600,O,7,2"));
    s.portChoice = 0;
    EXPECT_EQ(LinkSession::PortStatusText(s), QStringLiteral("USB"));

    // Where a device is open, the pane names it instead of a COM number.
    EXPECT_EQ(LinkSession::PortStatusText(s, QStringLiteral("/dev/ttyACM0")), QStringLiteral("USB /dev/ttyACM0"));
    s.portChoice = 1;
    EXPECT_EQ(LinkSession::PortStatusText(s, QStringLiteral("/dev/ttyUSB0")),
              QStringLiteral("/dev/ttyUSB0,9600,O,7,2"));
    // An empty device name counts as no open device, so the COM number comes back.
    EXPECT_EQ(LinkSession::PortStatusText(s, QString()), QStringLiteral("Com3,9600,O,7,2"));
}

TEST_F(LinkConnectionTest, SwitchingToUsbConnectsAgainOnTheUsbDevice)
{
    auto connected = OnLink([&] { return session.ConnectLink(0); });
    ASSERT_TRUE(AnswerProbe());
    ASSERT_EQ(connected.get(), 1);

    // A second pair beside the first, which stays open so that its line can be checked for silence
    // at the end.
    PtyPair usb;
    ASSERT_TRUE(usb.IsValid());
    ScriptedTerminal usbTerminal(usb);
    settings.portChoice = 0;
    settings.usbDevice = usb.SlavePath();
    // The serial port is still open, but it is no longer what the settings ask for, so the link
    // does not count as connected and the next ConnectLink opens the USB device.
    EXPECT_EQ(session.link->IsConnected(), 0);
    connected = OnLink([&] { return session.ConnectLink(0); });
    // AnswerProbe reads the serial terminal, so the two USB probes are read and answered here
    // directly.
    for (int probe = 0; probe < 2; ++probe) {
        ASSERT_EQ(usbTerminal.ReadCommand(), Bytes(BuildCommandPacket(kTransferProbe, 0)));
        usbTerminal.Reply(1);
    }
    EXPECT_EQ(connected.get(), 1);
    EXPECT_EQ(session.link->Transport()->DevicePath(), usb.SlavePath());
    // The serial setting keeps its own device.
    EXPECT_EQ(settings.serialDevice, pty.SlavePath());
    EXPECT_TRUE(terminal.LineQuiet(50ms));
}
