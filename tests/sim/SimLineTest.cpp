// The line itself: the packet trace, line pacing, and the simulator's options
// and program face.

#include "SimFixture.h"

#include "cli/SimulatorHook.h"
#include "link/LinkChecksum.h"
#include "sim/SimOptions.h"

#include <QProcess>
#include <QRegularExpression>

#include <chrono>
#include <csignal>

namespace quendrel::sim::test {
namespace {

// Adds nothing to the fixture but a suite name. GoogleTest builds a new fixture object for each
// test, so terminal, trace and temporary folder are not shared between tests.
class SimLine : public SimFixture {};

TEST_F(SimLine, TraceHoldsEveryPacketBothWaysInHexWithRisingTimes)
{
    StartTerminal();
    // The order of these two transfers fixes the packet indexes checked below: the probe gives
    // packets 0 and 1, the file packets 2 to 5.
    ASSERT_EQ(client->SendTransfer(kTransferProbe, {}), 1);
    ASSERT_EQ(client->SendTransfer(kTransferFile, DataFile("T.DAT", "hi")), 1);

    const QStringList lines = TraceLines();
    // One heading line plus six packets: command and reply for the probe, then command, reply,
    // block and reply for the file. Being fatal, it also protects the indexing below.
    ASSERT_GE(lines.size(), 7);
    EXPECT_TRUE(lines[0].startsWith(QLatin1Char('#')));
    QStringList packets;
    // Starts below zero so that the first time passes, even +0.000000.
    double last = -1;
    // Group 4 keeps the space before its first byte, which is why the packet text below is joined
    // without another separator.
    static const QRegularExpression shape(
        QStringLiteral("^\\+(\\d+\\.\\d{6}) (PC>T|T>PC) (CMD|BLK|RPL|BAD)((?: [0-9A-F]{2})+)$"));
    for (const QString& line : lines.mid(1)) {
        const auto m = shape.match(line);
        ASSERT_TRUE(m.hasMatch()) << line.toStdString();
        // Equal times are allowed, since two packets may fall within the same microsecond.
        EXPECT_GE(m.captured(1).toDouble(), last);
        last = m.captured(1).toDouble();
        // The time is left out because it differs from run to run; direction, kind and bytes can
        // then be compared literally.
        packets << m.captured(2) + QLatin1Char(' ') + m.captured(3) + m.captured(4);
    }
    // The probe exactly as the PC sends it, the terminal's acceptance, then the
    // download whose last block is answered with 2.
    EXPECT_EQ(packets[0], QStringLiteral("PC>T CMD 1B 02 01 02 00 01 00 00 00 00 02 1B 3E 00"));
    // The last two bytes are the sum of those before them, low byte first:
    // 02+01+02+00+00+00+01+0D+0A+02 = 1F, sent as 1F 00.
    EXPECT_EQ(packets[1], QStringLiteral("T>PC RPL 02 01 02 00 00 00 01 0D 0A 02 1F 00"));
    // 22 00 00 00 is the length of the data to come, low byte first: 34 bytes, a 32-byte file
    // header and the two bytes of "hi".
    EXPECT_TRUE(packets[2].startsWith(QStringLiteral("PC>T CMD 1B 02 01 02 00 03 22 00 00 00")));
    EXPECT_EQ(packets[3], QStringLiteral("T>PC RPL 02 01 02 00 00 00 01 0D 0A 02 1F 00"));
    EXPECT_TRUE(packets[4].startsWith(QStringLiteral("PC>T BLK 02 00 00 00 00 00 01 05 54 2E 44 41 54")));
    // 68 69 is "hi", the end of the block's data, directly followed by the 02 that closes it.
    EXPECT_TRUE(packets[4].contains(QStringLiteral(" 68 69 02 ")));
    // Differs from packet 3 in the reply code, 2 instead of 1, and so in the sum, 20 instead of
    // 1F. SendTransfer still returns 1 for this ending.
    EXPECT_EQ(packets[5], QStringLiteral("T>PC RPL 02 01 02 00 00 00 02 0D 0A 02 20 00"));
}

TEST_F(SimLine, PacedLinePassesBytesAtTheSetBaudRate)
{
    TerminalConfig config;
    config.paceBaud = 57600;
    StartTerminal(config);
    const QByteArray data = DataFile("PACE.DAT", Pattern(8000));
    // Taken after the terminal is up and the data is built, so only the transfer is timed.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(client->SendTransfer(kTransferFile, data), 1);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    // Stop and wait: each packet waits for its reply, so both directions add up.
    const int blocks = (data.size() + kMaxBlockData - 1) / kMaxBlockData;
    // There is one reply more than there are blocks, because the command packet is answered too.
    const int bytes = kCommandPacketSize + data.size() + blocks * kBlockOverhead + (blocks + 1) * kReplyPacketSize;
    // Ten bits per byte on a serial line: start bit, eight data bits, stop bit. At 57600 baud that
    // is 5760 bytes a second, so the 8032 bytes of header and content alone take about 1.4 s.
    const double expected = bytes * 10.0 / 57600;
    // The lower bound is the proof of pacing, as an unpaced pseudo-terminal would finish far
    // sooner. The upper one leaves room for scheduling delays, yet would catch bytes being charged
    // twice.
    EXPECT_GT(seconds, expected * 0.95);
    EXPECT_LT(seconds, expected * 1.5 + 0.2);
}

TEST(SimOptions, ParsesEveryFormAndRejectsBadValues)
{
    SimOptions o;
    QString error;
    // Mixes both ways of giving a value, "--name=value" and "--name value", with a plain switch
    // that takes none.
    ASSERT_TRUE(ParseSimOptions({QStringLiteral("--firmware-level=200"), QStringLiteral("--firmware"),
                                 QStringLiteral("191/10121"), QStringLiteral("--disk-c-size=512K"),
                                 QStringLiteral("--unformatted=cd"), QStringLiteral("--reply=103:12"),
                                 QStringLiteral("--no-flash-writer"), QStringLiteral("--drop=0.01"),
                                 QStringLiteral("--fault-side=both"), QStringLiteral("--pull-after=100")},
                                &o, &error))
        << error.toStdString();
    EXPECT_EQ(o.config.firmwareLevel, 200);
    EXPECT_EQ(o.config.firmwareMinor, 10121);
    EXPECT_EQ(o.config.diskCBytes, 512 * 1024);
    EXPECT_FALSE(o.config.cFormatted);
    EXPECT_FALSE(o.config.dFormatted);
    // "103:12" is split into the exchange, which becomes the map's key, and the reply code forced
    // for it.
    EXPECT_EQ(o.config.forcedReply.at(103), 12);
    EXPECT_FALSE(o.config.flashWriterPresent);
    EXPECT_DOUBLE_EQ(o.config.faults.dropRate, 0.01);
    EXPECT_EQ(o.config.faults.side, FaultSide::Both);
    EXPECT_EQ(o.config.faults.pullLineAfterBytes, 100);

    // Covers different kinds of mistake: no number, a rate above 1, a code other than 12, 13 or
    // 14, half a pair, a missing value, a value given to a switch, unknown words and an unknown
    // drive. 4096M is 2^32 bytes, one more than 32 bits can hold.
    for (const char* bad : {"--firmware-level=abc", "--drop=1.5", "--in-use-code=11", "--reply=3", "--baud",
                            "--no-flash-writer=1", "--unknown", "stray", "--disk-d-size=4096M", "--unformatted=E"}) {
        SimOptions ignored;
        // Without this, the message left by the previous bad option would satisfy the check for a
        // non-empty error.
        error.clear();
        EXPECT_FALSE(ParseSimOptions({QString::fromLatin1(bad)}, &ignored, &error)) << bad;
        EXPECT_FALSE(error.isEmpty()) << bad;
    }
    EXPECT_TRUE(SimOptionsHelp().contains(QStringLiteral("--pull-after=BYTES")));
}

TEST(SimProgram, InProcessHookServesWithTheGivenOptions)
{
    QString error;
    auto started = cli::StartInProcessSimulator({QStringLiteral("--firmware-level=200")}, &error);
    ASSERT_TRUE(started) << error.toStdString();
    {
        SimTestClient client(started->devicePath);
        const auto info = client.Request(5, {});
        ASSERT_TRUE(info);
        // Byte 0 is the result code; the firmware level follows it as a 32-bit number, low byte
        // first.
        EXPECT_EQ(LoadLe32(reinterpret_cast<const std::uint8_t*>(info->constData()) + 1), 200u);
    }
    // The client's scope has ended by now, so the simulator is stopped with no test client left on
    // its device.
    started->stop();
    EXPECT_FALSE(cli::StartInProcessSimulator({QStringLiteral("--baud=x")}, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("--baud")));
}

TEST(SimProgram, ExecutablePrintsItsDeviceServesAndStopsOnSigterm)
{
    QTemporaryDir temp;
    QProcess sim;
    // Here the value of --root is an argument of its own. The root lies in the temporary folder,
    // so the simulated disks vanish with the test.
    sim.start(QStringLiteral(QUENDREL_SIM_EXE),
              {QStringLiteral("--root"), temp.filePath(QStringLiteral("d")), QStringLiteral("--cradle-version=77")});
    ASSERT_TRUE(sim.waitForStarted(5000));
    // The program has to push the device name out at once; left in a buffer, it would not reach
    // this pipe and the wait would run out.
    ASSERT_TRUE(sim.waitForReadyRead(5000));
    const QString device = QString::fromLocal8Bit(sim.readLine()).trimmed();
    ASSERT_TRUE(device.startsWith(QStringLiteral("/dev/"))) << device.toStdString();
    {
        SimTestClient client(device);
        const auto version = client.Request(19, {});
        ASSERT_TRUE(version);
        EXPECT_EQ(LoadLe32(reinterpret_cast<const std::uint8_t*>(version->constData()) + 1), 77u);
    }
    EXPECT_TRUE(QFileInfo(temp.filePath(QStringLiteral("d/D/PROGRAM"))).isDir());
    ::kill(static_cast<pid_t>(sim.processId()), SIGTERM);
    ASSERT_TRUE(sim.waitForFinished(5000));
    // A process that SIGTERM simply kills is reported as CrashExit, so this requires the program
    // to catch the signal and return 0 by itself.
    EXPECT_EQ(sim.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(sim.exitCode(), 0);

    QProcess help;
    help.start(QStringLiteral(QUENDREL_SIM_EXE), {QStringLiteral("--help")});
    ASSERT_TRUE(help.waitForFinished(5000));
    EXPECT_TRUE(help.readAllStandardOutput().contains("--no-flash-writer"));
}

} // namespace
} // namespace quendrel::sim::test
