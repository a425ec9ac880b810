// A desk of cradles: quendrel-cli send and put to several simulated
// terminals at once, one of which refuses a file and one of which is pulled
// from its cradle while its files are on their way; the others complete and
// the result table says which did what.

#include "cli/CliFixture.h"
#include "cli/ExitStatus.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

#include <array>

namespace quendrel {
namespace {

using test::CliRun;

class CliManyCradles : public test::CliFixture {
public:
    static constexpr int kCradles = 4;
    void StartCradles(int paceBaud)
    {
        for (int i = 0; i < kCradles; ++i) {
            ASSERT_TRUE(roots_[i].isValid());
            sim::TerminalConfig config;
            config.rootDir = roots_[i].path();
            config.paceBaud = paceBaud;
            cradles_[i] = std::make_unique<sim::SimulatedTerminal>(config);
            QString error;
            ASSERT_TRUE(cradles_[i]->Start(&error)) << error.toStdString();
        }
    }
    void TearDown() override
    {
        for (auto& c : cradles_) {
            if (c)
                c->Stop();
        }
        CliFixture::TearDown();
    }
    QStringList PortArgs() const
    {
        QStringList args;
        for (const auto& c : cradles_)
            args << QStringLiteral("--port") << c->DevicePath();
        return args;
    }
    // The table's row of one cradle, by its device.
    static QString RowOf(const QString& table, const QString& device)
    {
        for (const QString& line : table.split(QLatin1Char('\n'))) {
            if (line.startsWith(device + QLatin1Char(' ')))
                return line;
        }
        return {};
    }

    std::array<QTemporaryDir, kCradles> roots_;
    std::array<std::unique_ptr<sim::SimulatedTerminal>, kCradles> cradles_;
};

TEST_F(CliManyCradles, OneRefusalAndOnePulledCradleStopNoneOfTheOthers)
{
    ASSERT_NO_FATAL_FAILURE(StartCradles(115200));
    // About 1.5 s of line time for the program file, so a cradle can be pulled mid-way.
    const QString program = PcFile(QStringLiteral("STOCK.TZP"), QByteArray(16 * 1024, 'p'));
    const QString data = PcFile(QStringLiteral("D1.TXT"), "data\r\n");
    const QString project = PcFile(QStringLiteral("stock.ini"),
                                   ("[Project]\r\nProgram=" + program + "\r\nDataFile1=" + data + "\r\n").toUtf8());
    // Cradle 1 refuses the program file (the first download to a full path).
    cradles_[1]->QueueReplies(108, 10, 1);

    auto run = Start(PortArgs() << QStringLiteral("send") << project);
    // Cradle 2 is pulled once its program is on its way.
    QElapsedTimer waited;
    waited.start();
    while (cradles_[2]->Stats().bytesReceived < 4096 && waited.elapsed() < 20000)
        QThread::msleep(20);
    ASSERT_LT(waited.elapsed(), 20000) << "the program never began to travel";
    cradles_[2]->Stop();
    QElapsedTimer since;
    since.start();
    const CliRun r = Finish(*run, since, 120000);

    EXPECT_EXIT_CODE(r, cli::kExitFailed); // two kinds of failure: the table tells them
    for (const int done : {0, 3}) {
        const QString row = RowOf(r.out, cradles_[done]->DevicePath());
        EXPECT_TRUE(row.contains(QLatin1String(" complete "))) << r.out.toStdString();
        EXPECT_TRUE(row.endsWith(QLatin1String(" 0"))) << row.toStdString();
        EXPECT_EQ(Content(roots_[done].filePath(QStringLiteral("C/DATA/D1.TXT"))), QByteArray("data\r\n"));
        EXPECT_EQ(Content(roots_[done].filePath(QStringLiteral("D/PROGRAM/STOCK.TZP")))->size(), 16 * 1024);
    }
    EXPECT_FALSE(RowOf(r.out, cradles_[1]->DevicePath()).endsWith(QLatin1String(" 0"))) << r.out.toStdString();
    EXPECT_FALSE(QFile::exists(roots_[1].filePath(QStringLiteral("D/PROGRAM/STOCK.TZP"))));
    const QString pulled = RowOf(r.out, cradles_[2]->DevicePath());
    EXPECT_TRUE(pulled.contains(QLatin1String("failed"))) << r.out.toStdString();
    EXPECT_TRUE(pulled.endsWith(QStringLiteral(" %1").arg(cli::kExitNoAnswer))) << pulled.toStdString();
    // Off a console each cradle's messages are plain lines that name it.
    EXPECT_TRUE(r.err.contains(cradles_[0]->DevicePath() + QStringLiteral(": "))) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains(QLatin1String("\x1b["))) << r.err.toStdString();
}

TEST_F(CliManyCradles, PutToEveryCradleReportsOneJsonLineEach)
{
    ASSERT_NO_FATAL_FAILURE(StartCradles(0));
    const QString a = PcFile(QStringLiteral("A.TXT"), "a");
    // The third cradle already has the file: without --yes the question is answered No there.
    QDir().mkpath(roots_[2].filePath(QStringLiteral("C/DATA")));
    QFile existing(roots_[2].filePath(QStringLiteral("C/DATA/A.TXT")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("old");
    existing.close();

    const CliRun r =
        Run(PortArgs() << QStringLiteral("--json") << QStringLiteral("put") << a << QStringLiteral("C:\\DATA"));
    EXPECT_NE(r.exitCode, 0);
    const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), kCradles) << r.out.toStdString();
    for (int i = 0; i < kCradles; ++i) {
        const QJsonObject row = QJsonDocument::fromJson(lines[i].toUtf8()).object();
        EXPECT_EQ(row.value(QStringLiteral("port")).toString(), cradles_[i]->DevicePath());
        EXPECT_EQ(row.value(QStringLiteral("filesSent")).toInt(), i == 2 ? 0 : 1) << lines[i].toStdString();
        EXPECT_EQ(row.value(QStringLiteral("status")).toInt() == 0, i != 2) << lines[i].toStdString();
    }
    EXPECT_EQ(Content(roots_[2].filePath(QStringLiteral("C/DATA/A.TXT"))), QByteArray("old"));
    EXPECT_TRUE(r.err.contains(QLatin1String("[answered no; use --yes or --no]"))) << r.err.toStdString();

    // Only send and put serve several cradles.
    EXPECT_EXIT_CODE(Run({QStringLiteral("--all-cradles"), QStringLiteral("status")}), cli::kExitUsage);
}

} // namespace
} // namespace quendrel
