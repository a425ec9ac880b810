// quendrel-cli's maintenance commands against a simulated terminal: the format
// question answered by --yes and --no, and the cradle version on standard output.

#include "sim/SimulatedTerminal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quendrel;

namespace {

// Starts a simulated terminal in a temporary folder of its own for each test and runs the
// command-line tool against it as a separate process. Run points the tool at the terminal's device
// path and hands back the exit code and both output streams, which the tests compare with the
// requests the terminal has counted. SetUp has to start the terminal first, since Run and Formats
// both dereference it.
class MaintenanceCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(work.isValid());
        sim::TerminalConfig config;
        config.rootDir = work.filePath(QStringLiteral("terminal"));
        QDir().mkpath(config.rootDir);
        terminal = std::make_unique<sim::SimulatedTerminal>(config);
        QString error;
        ASSERT_TRUE(terminal->Start(&error)) << error.toStdString();
    }
    void TearDown() override { terminal->Stop(); }

    // Runs the tool on the terminal; exit code, standard output, standard error.
    std::tuple<int, QString, QString> Run(const QStringList& args)
    {
        QProcess cli;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // An inherited value would differ from machine to machine; the tool gets its profile on
        // the command line instead.
        env.remove(QStringLiteral("QUENDREL_PROFILE"));
        cli.setProcessEnvironment(env);
        cli.start(QStringLiteral(QUENDREL_CLI),
                  QStringList{QStringLiteral("--profile"), work.filePath(QStringLiteral("profile.ini")),
                              QStringLiteral("--companion"), work.path(), QStringLiteral("--port"),
                              terminal->DevicePath()} +
                      args);
        // EXPECT rather than ASSERT, because ASSERT's bare return does not compile in a function
        // that returns a value.
        EXPECT_TRUE(cli.waitForFinished(60000));
        return {cli.exitCode(), QString::fromLocal8Bit(cli.readAllStandardOutput()),
                QString::fromLocal8Bit(cli.readAllStandardError())};
    }
    int Formats() const
    {
        const auto stats = terminal->Stats();
        // A code that was never requested has no entry in the map, so a missing 4 counts as zero.
        const auto it = stats.requestsByCode.find(4);
        return it == stats.requestsByCode.end() ? 0 : it->second;
    }

    QTemporaryDir work;
    std::unique_ptr<sim::SimulatedTerminal> terminal;
};

TEST_F(MaintenanceCommandTest, FormatAsksAndTheAnswerDecides)
{
    auto [code, out, err] = Run({QStringLiteral("--no"), QStringLiteral("format"), QStringLiteral("C:")});
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(err.contains(QStringLiteral("Are you sure to Format Disk!!"))) << err.toStdString();
    EXPECT_EQ(Formats(), 0);

    // The same terminal serves both runs, so the count going from 0 to 1 belongs to this one.
    std::tie(code, out, err) = Run({QStringLiteral("--yes"), QStringLiteral("format"), QStringLiteral("c:")});
    EXPECT_EQ(code, 0) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("Format Complete")));
    EXPECT_EQ(Formats(), 1);

    std::tie(code, out, err) = Run({QStringLiteral("format"), QStringLiteral("E:")});
    EXPECT_EQ(code, 2);
}

TEST_F(MaintenanceCommandTest, CradleVersionPrintsTheDialogText)
{
    const auto [code, out, err] = Run({QStringLiteral("cradle-version")});
    EXPECT_EQ(code, 0) << err.toStdString();
    // The comparison is exact: two spaces before the number and a blank before the line end.
    EXPECT_EQ(out, QStringLiteral("Cradle F/W Version  1.2 \n"));
}

} // namespace
