// What a running daemon's state file says of its terminal: the firmware level
// and both disks' free space, read at the start and again only after a pass
// that took files off the terminal, and kept when a reading fails.

#include "daemon/DaemonCommandFixture.h"

#include <QJsonArray>

using namespace quendrel;

namespace {

QJsonObject FirstFile(const QJsonObject& state)
{
    return state.value(QStringLiteral("files")).toArray().first().toObject();
}

bool PassEnded(const QJsonObject& state)
{
    return state.value(QStringLiteral("nextPass")).toInteger() > state.value(QStringLiteral("lastPass")).toInteger();
}

std::string Text(const QJsonObject& state)
{
    return QJsonDocument(state).toJson().toStdString();
}

class DaemonStateFileTest : public DaemonCommandTest {
protected:
    // The file the daemon collects, bigger than the fixture's.
    void FillScanFile(qint64 bytes)
    {
        QFile f(terminal->HostPath(QStringLiteral("C:\\DATA\\SCAN.TXT")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(bytes, 'x'));
    }
    int DiskInfoRequests() { return terminal->Stats().requestsByCode[5]; }
};

TEST_F(DaemonStateFileTest, FreeSpaceIsReadAtTheStartAndAfterPassesThatTookFilesOnly)
{
    sim::TerminalConfig config = terminal->Config();
    config.firmwareLevel = 237;
    terminal->SetConfig(config);
    FillScanFile(5000);
    // Two seconds between passes leave the reading at the start in view.
    WriteProfile(2, true);
    QProcess cli;
    Start(cli, {QStringLiteral("daemon")});

    const QJsonObject atStart =
        WaitForState([](const QJsonObject& s) { return s.value(QStringLiteral("diskInfoAt")).toInteger() > 0; });
    ASSERT_TRUE(atStart.value(QStringLiteral("files")).toArray().isEmpty()) << Text(atStart);
    EXPECT_EQ(atStart.value(QStringLiteral("firmwareLevel")).toInt(), 237);
    const qint64 freeBefore = atStart.value(QStringLiteral("freeC")).toInteger();
    EXPECT_EQ(freeBefore, config.diskCBytes - 5000) << Text(atStart);
    EXPECT_EQ(atStart.value(QStringLiteral("freeD")).toInteger(), config.diskDBytes);

    // The first pass collects the file and deletes it: C: has 5000 bytes more.
    const QJsonObject afterCollect = WaitForState(
        [](const QJsonObject& s) { return FirstFile(s).value(QStringLiteral("collected")).toBool() && PassEnded(s); });
    ASSERT_TRUE(FirstFile(afterCollect).value(QStringLiteral("collected")).toBool()) << Text(afterCollect);
    EXPECT_EQ(afterCollect.value(QStringLiteral("freeC")).toInteger(), freeBefore + 5000) << Text(afterCollect);
    EXPECT_GE(afterCollect.value(QStringLiteral("diskInfoAt")).toInteger(),
              afterCollect.value(QStringLiteral("lastPass")).toInteger());
    EXPECT_EQ(DiskInfoRequests(), 2);

    // The next pass finds nothing to collect: it fails, asks nothing more,
    // and the state keeps what was read.
    const QJsonObject afterFailure = WaitForState(
        [](const QJsonObject& s) { return !FirstFile(s).value(QStringLiteral("collected")).toBool() && PassEnded(s); });
    ASSERT_FALSE(FirstFile(afterFailure).value(QStringLiteral("collected")).toBool()) << Text(afterFailure);
    EXPECT_EQ(afterFailure.value(QStringLiteral("firmwareLevel")).toInt(), 237);
    EXPECT_EQ(afterFailure.value(QStringLiteral("freeC")).toInteger(), freeBefore + 5000);
    EXPECT_EQ(afterFailure.value(QStringLiteral("diskInfoAt")).toInteger(),
              afterCollect.value(QStringLiteral("diskInfoAt")).toInteger());
    EXPECT_EQ(DiskInfoRequests(), 2);

    // The desk shows them.
    QProcess desk;
    Start(desk, {QStringLiteral("desk")});
    ASSERT_TRUE(desk.waitForFinished(30000));
    const QString listed = QString::fromLocal8Bit(desk.readAllStandardOutput());
    EXPECT_TRUE(listed.contains(QStringLiteral("terminal: firmware 2.37, C: %1 bytes free, D: %2 bytes free")
                                    .arg(freeBefore + 5000)
                                    .arg(config.diskDBytes)))
        << listed.toStdString();
    cli.terminate();
    EXPECT_TRUE(cli.waitForFinished(20000));
}

// A terminal that refuses the disk information request still had its files
// collected: the pass's outcome stands, and the log says why at information
// priority, not as a failure.
TEST_F(DaemonStateFileTest, ARefusedDiskInformationRequestLeavesThePassSucceeded)
{
    sim::TerminalConfig config = terminal->Config();
    config.forcedReply[5] = 10;
    terminal->SetConfig(config);
    WriteProfile(10);
    QProcess cli;
    StartUnderJournal(cli, {QStringLiteral("daemon"), QStringLiteral("--once")});
    ASSERT_TRUE(cli.waitForFinished(60000));
    const QString err = QString::fromLocal8Bit(cli.readAllStandardError());
    EXPECT_EQ(cli.exitCode(), 0) << err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(work.filePath(QStringLiteral("collect/SCAN.TXT"))));
    EXPECT_TRUE(err.contains(QStringLiteral("<6>Firmware level and free space not read (none has been read yet): ")))
        << err.toStdString();
    EXPECT_FALSE(err.contains(QStringLiteral("<3>"))) << err.toStdString();
    EXPECT_EQ(DiskInfoRequests(), 1);
}

// A reading that fails after one that worked keeps the values and the time
// they were read, and says why beside them.
TEST_F(DaemonStateFileTest, AFailedReadingKeepsTheLastValuesWithTheirTime)
{
    WriteProfile(2);
    QProcess cli;
    Start(cli, {QStringLiteral("daemon")});
    const QJsonObject atStart =
        WaitForState([](const QJsonObject& s) { return s.value(QStringLiteral("diskInfoAt")).toInteger() > 0; });
    ASSERT_GT(atStart.value(QStringLiteral("diskInfoAt")).toInteger(), 0) << Text(atStart);
    sim::TerminalConfig config = terminal->Config();
    config.forcedReply[5] = 10;
    terminal->SetConfig(config);

    const QJsonObject after = WaitForState([](const QJsonObject& s) {
        return !s.value(QStringLiteral("diskInfoFailure")).toString().isEmpty() && PassEnded(s);
    });
    EXPECT_TRUE(FirstFile(after).value(QStringLiteral("collected")).toBool()) << Text(after);
    EXPECT_FALSE(after.value(QStringLiteral("diskInfoFailure")).toString().isEmpty()) << Text(after);
    for (const char* key : {"firmwareLevel", "freeC", "freeD", "diskInfoAt"})
        EXPECT_EQ(after.value(QLatin1String(key)).toInteger(), atStart.value(QLatin1String(key)).toInteger()) << key;
    cli.terminate();
    EXPECT_TRUE(cli.waitForFinished(20000));
}

} // namespace
