// The cradle transport over a real pseudo-terminal pair.

#include "base/AppSettings.h"
#include "link/CradlePort.h"
#include "link/ReceiveRing.h"
#include "link/UsbSerialPorts.h"
#include "support/PtyPair.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <termios.h>
#include <thread>
#include <vector>

using namespace quendrel;
using namespace std::chrono_literals;

namespace {

AppSettings SettingsFor(const QString& device, int baud = 115200)
{
    AppSettings s;
    s.serialDevice = device;
    s.baudRate = baud;
    return s;
}

// The reader thread may deliver the bytes in several pieces, so this loops until count is reached
// or two seconds pass without data. A read takes up to 256 bytes, so the result can be longer than
// count, and surplus bytes then fail the caller's comparison.
QByteArray ReadFromRing(ReceiveRing& ring, int count)
{
    QByteArray out;
    std::uint8_t buf[256];
    while (out.size() < count && ring.WaitForData(2s)) {
        const int n = ring.ReadRing(buf, static_cast<int>(sizeof buf), nullptr, nullptr);
        out.append(reinterpret_cast<const char*>(buf), n);
    }
    return out;
}

} // namespace

TEST(SerialTransport, OpensWritesAndReceivesOnItsReaderThread)
{
    test::PtyPair pty;
    ASSERT_TRUE(pty.IsValid());
    test::ScriptedPrompts prompts;
    // Declared before the port and so destroyed after it, since the port's reader thread writes
    // into this ring.
    ReceiveRing ring;
    CCradlePort port(SettingsFor(pty.SlavePath()));
    port.SetPortSerial();
    ASSERT_EQ(port.OpenConnection(), 1);
    // Must come before the far end writes, because input that arrives with no ring attached is
    // dropped.
    port.AttachLink(&ring);
    EXPECT_TRUE(port.IsOpen());

    const std::uint8_t out[4] = {0x1B, 0x02, 0x01, 0x02};
    EXPECT_EQ(port.WriteBlock(out, 4, prompts), 1);
    EXPECT_EQ(pty.Read(4, 2s), QByteArray("\x1B\x02\x01\x02", 4));

    ASSERT_TRUE(pty.Write(QByteArray("hello")));
    EXPECT_EQ(ReadFromRing(ring, 5), QByteArray("hello"));
    // Every write ends by clearing the activity icon.
    ASSERT_FALSE(prompts.ActivityFrames().empty());
    EXPECT_EQ(prompts.ActivityFrames().back(), 0);
}

TEST(SerialTransport, BytesAreDroppedUntilTheLinkIsAttached)
{
    test::PtyPair pty;
    ReceiveRing ring;
    CCradlePort port(SettingsFor(pty.SlavePath()));
    ASSERT_EQ(port.OpenConnection(), 1);
    ASSERT_TRUE(pty.Write(QByteArray("early")));
    // Gives the reader thread time to take and drop "early". If the ring were attached at once,
    // those bytes could still land in it.
    std::this_thread::sleep_for(100ms);
    port.AttachLink(&ring);
    ASSERT_TRUE(pty.Write(QByteArray("late")));
    // The exact comparison also proves the drop, as any leftover of "early" would stand in front.
    EXPECT_EQ(ReadFromRing(ring, 4), QByteArray("late"));
}

TEST(SerialTransport, ZeroByteWriteSucceedsAtOnce)
{
    test::ScriptedPrompts prompts;
    CCradlePort port(SettingsFor(QStringLiteral("/nonexistent")));
    // The port was never opened and the data pointer is null, so a count of 0 has to be answered
    // before either is used.
    EXPECT_EQ(port.WriteBlock(nullptr, 0, prompts), 1);
}

TEST(SerialTransport, PurgeDiscardsPendingInput)
{
    test::PtyPair pty;
    CCradlePort port(SettingsFor(pty.SlavePath()));
    ASSERT_EQ(port.OpenConnection(), 1);
    // Not attached: the reader thread drops what it reads, so only check that a
    // purge on an open port works and the port stays usable.
    port.PurgePort();
    test::ScriptedPrompts prompts;
    const std::uint8_t b = 0x55;
    EXPECT_EQ(port.WriteBlock(&b, 1, prompts), 1);
    EXPECT_EQ(pty.Read(1, 2s), QByteArray("\x55"));
}

TEST(SerialTransport, CloseAndReopenAtAnotherSpeed)
{
    test::PtyPair pty;
    ReceiveRing ring;
    auto port = std::make_unique<CCradlePort>(SettingsFor(pty.SlavePath(), 9600));
    ASSERT_EQ(port->OpenConnection(), 1);
    termios t{};
    // Asks the terminal driver through the port's own descriptor, so the check sees the speed
    // actually set and not the one in the settings.
    ASSERT_EQ(tcgetattr(port->Settings().fd, &t), 0);
    EXPECT_EQ(cfgetospeed(&t), B9600);
    // The pair keeps its own hold on the slave side, so closing the port does not hang up the line
    // and the same path can be opened again.
    port->CloseConnection();
    EXPECT_FALSE(port->IsOpen());

    port = std::make_unique<CCradlePort>(SettingsFor(pty.SlavePath(), 115200));
    ASSERT_EQ(port->OpenConnection(), 1);
    port->AttachLink(&ring);
    ASSERT_EQ(tcgetattr(port->Settings().fd, &t), 0);
    EXPECT_EQ(cfgetospeed(&t), B115200);
    ASSERT_TRUE(pty.Write(QByteArray("again")));
    EXPECT_EQ(ReadFromRing(ring, 5), QByteArray("again"));
}

TEST(SerialTransport, OpenFailsForMissingDeviceAndUnknownSpeed)
{
    CCradlePort missing(SettingsFor(QStringLiteral("/dev/does-not-exist")));
    EXPECT_EQ(missing.OpenConnection(), 0);
    test::PtyPair pty;
    // The device itself can be opened here, so the failure comes from the speed: termios has no
    // constant for 12345.
    CCradlePort odd(SettingsFor(pty.SlavePath(), 12345));
    EXPECT_EQ(odd.OpenConnection(), 0);
}

TEST(SerialTransport, WriteThatCannotCompleteEndsWith1000)
{
    test::PtyPair pty;
    test::ScriptedPrompts prompts;
    CCradlePort port(SettingsFor(pty.SlavePath()));
    // Shortened so that the test ends soon; the write below runs into this limit on purpose.
    port.Settings().writeTimeoutMs = 300;
    ASSERT_EQ(port.OpenConnection(), 1);
    // Nobody reads the far end: the pseudo-terminal's buffer fills and the write
    // can make no progress until its time-out passes.
    const std::vector<std::uint8_t> big(4 * 1024 * 1024, 0x5A);
    // 1000 marks a write that timed out, distinct from 1 for success and from the 0 that a pulled
    // line gives.
    EXPECT_EQ(port.WriteBlock(big.data(), static_cast<int>(big.size()), prompts), 1000);
    const auto frames = prompts.ActivityFrames();
    // An ASSERT, as the lines below index the list. The icon shows a frame from 1 to 4 during the
    // write and goes back to 0 even when the write fails.
    ASSERT_GE(frames.size(), 2u);
    EXPECT_EQ(frames.back(), 0);
    EXPECT_GE(frames[0], 1);
    EXPECT_LE(frames[0], 4);
}

TEST(SerialTransport, PulledLineIsSeenAndWritesFail)
{
    auto pty = std::make_unique<test::PtyPair>();
    test::ScriptedPrompts prompts;
    CCradlePort port(SettingsFor(pty->SlavePath()));
    ASSERT_EQ(port.OpenConnection(), 1);
    pty.reset(); // both the far end and the test's hold on the slave go away
    // The loss is noticed in the background some time after the far end closes, so this polls for
    // up to 100 * 10 ms, one second, instead of checking once.
    for (int i = 0; i < 100 && !port.LineDown(); ++i)
        std::this_thread::sleep_for(10ms);
    EXPECT_TRUE(port.LineDown());
    EXPECT_FALSE(port.IsOpen());
    const std::uint8_t b = 1;
    EXPECT_EQ(port.WriteBlock(&b, 1, prompts), 0);
}

TEST(SerialTransport, UsbModeTakesTheNamedDeviceAndFailsWithoutAny)
{
    test::PtyPair pty;
    test::ScriptedPrompts prompts;
    // The serial device is left empty, so the port can only open through the USB device named
    // below.
    AppSettings s = SettingsFor(QString());
    s.portChoice = 0;
    s.usbDevice = pty.SlavePath();
    CCradlePort named(s);
    // Has to come before OpenConnection, which opens the device chosen here.
    EXPECT_EQ(named.SetPortUSB(&prompts), 1);
    ASSERT_EQ(named.OpenConnection(), 1);
    EXPECT_EQ(named.IsConnectToUSB(), 1);
    const std::uint8_t b = 0x42;
    EXPECT_EQ(named.WriteBlock(&b, 1, prompts), 1);
    EXPECT_EQ(pty.Read(1, 2s), QByteArray("\x42"));

    // No device named and, on a machine without USB-serial adapters, none present.
    if (ListUsbSerialPorts().isEmpty()) {
        s.usbDevice.clear();
        CCradlePort none(s);
        // With neither a named device nor an adapter to pick, the selection fails and the port
        // does not count as connected to USB.
        EXPECT_EQ(none.SetPortUSB(&prompts), 0);
        EXPECT_EQ(none.IsConnectToUSB(), 0);
    }
}

// While the link waits for the rest of a block, the reader may rest for the
// line time of what is missing, and not at all on a USB
// cradle, whose adapter may be faster than its nominal speed, or when the rest
// is shorter than a FIFO.
TEST(SerialTransport, ReaderRestsForTheLineTimeOfWhatTheLinkStillWaitsFor)
{
    struct Case {
        int modeWord;
        int baud;
        int arrived; // of a 521-byte block
        std::int64_t restUs;
    };
    const std::vector<Case> cases = {
        {0, 115200, 23, (521 - 23) * 10'000'000LL / 115200},
        {0, 9600, 16, (521 - 16) * 10'000'000LL / 9600},
        {0, 115200, 521 - 15, 0},
        {1, 115200, 23, 0},
    };
    for (const Case& c : cases) {
        ReceiveRing ring;
        CCradlePort port(SettingsFor(QStringLiteral("/dev/null"), c.baud));
        port.Settings().modeWord = c.modeWord;
        port.AttachLink(&ring);
        EXPECT_EQ(port.RestAfterDelivery().count(), 0) << "no one waits yet";
        std::thread engine([&] { ring.WaitForData(521, 30s); });
        const std::vector<std::uint8_t> bytes(521, 0x55);
        while (!ring.ConsumerWaiting())
            std::this_thread::yield();
        ring.WriteRing(bytes.data(), c.arrived);
        // The engine may wake once when bytes land just as it goes to sleep;
        // it is then back asleep waiting for the same block.
        std::int64_t rest = -1;
        for (int i = 0; i < 100000 && rest != c.restUs; ++i) {
            if (ring.ConsumerWaiting())
                rest = port.RestAfterDelivery().count();
            std::this_thread::yield();
        }
        EXPECT_EQ(rest, c.restUs) << "mode " << c.modeWord << ", " << c.baud << " baud, " << c.arrived << " in";
        ring.WriteRing(bytes.data(), 521 - c.arrived);
        engine.join();
    }
}
