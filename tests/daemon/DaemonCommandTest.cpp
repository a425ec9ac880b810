// quendrel-cli's daemon command against a simulated terminal: one pass with
// --once, and the clean stop of the running daemon on SIGTERM and SIGINT.

#include "cli/ExitStatus.h"
#include "daemon/DaemonCommandFixture.h"

#include <QJsonArray>

#include <map>

#include <csignal>

using namespace quendrel;

namespace {

// Runs quendrel-cli as a child process and judges it from outside: by its exit code, its standard
// error and JSON output, and the files it leaves in the collect and runtime folders. A test's
// profile is written and synced to disk before the process starts, because the child reads it from
// there and shares no memory with the test. Daemon runs with --once are waited for until they end
// by themselves; daemons without it are watched until they show what the test needs, then ended
// with a signal.
TEST_F(DaemonCommandTest, OnceFetchesEveryFileAndEnds)
{
    WriteProfile(10);
    QProcess cli;
    Start(cli, {QStringLiteral("daemon"), QStringLiteral("--once")});
    ASSERT_TRUE(cli.waitForFinished(60000));
    const QString err = QString::fromLocal8Bit(cli.readAllStandardError());
    EXPECT_EQ(cli.exitCode(), 0) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral(",upload file: C:\\DATA\\SCAN.TXT complete."))) << err.toStdString();
    QFile saved(work.filePath(QStringLiteral("collect/SCAN.TXT")));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The fixture wrote 16 bytes with CR LF line ends. With addLineFeed at 0 in the profile the
    // saved copy has CR alone, so 14 bytes are expected here.
    EXPECT_EQ(saved.readAll(), QByteArray("line 1\rline 2\r"));
    EXPECT_TRUE(LeftInRuntime().isEmpty()) << LeftInRuntime().join(' ').toStdString();
}

// Under systemd, standard error is the journal's stream: each line carries
// its priority, so `journalctl -p err` finds the failed file with its cause.
TEST_F(DaemonCommandTest, UnderTheJournalFailuresAreErrorsAndSuccessesInformation)
{
    {
        SettingsStore store(work.filePath(QStringLiteral("profile.ini")));
        AppSettings s;
        s.daemon.fileEnabled = {1, 1};
        s.daemon.fileName[0] = QStringLiteral("C:\\DATA\\SCAN.TXT");
        // GONE.TXT is never created on the terminal, so this slot fails while the one before it
        // succeeds, and one pass yields both kinds of line.
        s.daemon.fileName[1] = QStringLiteral("C:\\DATA\\GONE.TXT");
        s.daemon.savePath = work.filePath(QStringLiteral("collect"));
        SaveSettings(store, s);
        // Written as raw text after SaveSettings, so the stored interval is exactly 0 whatever
        // SaveSettings put there. The warning checked below depends on it.
        store.SetString(QStringLiteral("Standby"), QStringLiteral("TimeInterval"), QStringLiteral("0"));
        store.Sync();
    }
    QProcess cli;
    StartUnderJournal(cli, {QStringLiteral("daemon"), QStringLiteral("--once")});
    ASSERT_TRUE(cli.waitForFinished(60000));
    const QStringList lines =
        QString::fromLocal8Bit(cli.readAllStandardError()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Finds the first logged line that contains the text. Without a match it returns an empty
    // string, which fails the startsWith checks below, so a missing line cannot pass unnoticed.
    const auto line = [&lines](const QString& part) {
        for (const QString& l : lines) {
            if (l.contains(part))
                return l;
        }
        return QString();
    };
    // One failed file is enough for a non-zero exit code, even though the other file of the same
    // pass was collected.
    EXPECT_NE(cli.exitCode(), 0) << lines.join('\n').toStdString();
    // The number in angle brackets is the syslog level that journald reads from the start of a
    // line: 3 is an error, 4 a warning, 6 information.
    EXPECT_TRUE(line(QStringLiteral("SCAN.TXT complete.")).startsWith(QStringLiteral("<6>")))
        << lines.join('\n').toStdString();
    const QString failed = line(QStringLiteral("GONE.TXT fail."));
    EXPECT_TRUE(failed.startsWith(QStringLiteral("<3>"))) << lines.join('\n').toStdString();
    // "fail." has 5 characters, so going more than 8 past its start asks for at least 4 characters
    // of cause after it. If the line is missing, indexOf gives -1 and the check becomes 0 > 7,
    // which fails as well.
    EXPECT_GT(failed.size(), failed.indexOf(QStringLiteral("fail.")) + 8) << "no cause: " << failed.toStdString();
    EXPECT_TRUE(line(QStringLiteral("TimeInterval=0 is ignored")).startsWith(QStringLiteral("<4>")))
        << lines.join('\n').toStdString();
    for (const QString& l : lines)
        EXPECT_TRUE(l.startsWith(QLatin1Char('<'))) << "a line without its priority: " << l.toStdString();
}

// The desk's command for each collected file runs once per file, after the
// file is on the PC, with the file's details as arguments and environment
// and without a shell; its output is logged, its failure too, and the file
// stays collected either way.
TEST_F(DaemonCommandTest, TheCommandForEachCollectedFileGetsItsDetailsWithoutAShell)
{
    // In a shell, $(ID) would be replaced by the output of a command. The name must reach the hook
    // unchanged, which shows that no shell has expanded it on the way.
    const QString second = terminal->HostPath(QStringLiteral("C:\\DATA\\$(ID).TXT"));
    {
        QFile f(second);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("two\r\n");
    }
    {
        SettingsStore store(work.filePath(QStringLiteral("profile.ini")));
        AppSettings s;
        s.daemon.fileEnabled = {1, 1, 1};
        s.daemon.fileName[0] = QStringLiteral("C:\\DATA\\SCAN.TXT");
        s.daemon.fileName[1] = QStringLiteral("C:\\DATA\\$(ID).TXT");
        // This file does not exist on the terminal. The hook must not be called for it, so the
        // record ends up with two lines for three enabled files.
        s.daemon.fileName[2] = QStringLiteral("C:\\DATA\\GONE.TXT");
        s.daemon.savePath = work.filePath(QStringLiteral("collect"));
        SaveSettings(store, s);
        store.Sync();
    }
    // The hook records each call and fails for the second file.
    const QString record = work.filePath(QStringLiteral("calls.txt"));
    const QString hook = work.filePath(QStringLiteral("hook.sh"));
    {
        QFile f(hook);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The hook's own two words come first in "$@", so $3 is the path on the PC, $4 the file on
        // the terminal and $5 the cradle's device. Each argument is recorded with a bar after it,
        // then the environment on the same line. A missing or empty PC file ends the script with 9
        // before it prints anything; a terminal name containing ID ends it with 3 after a line on
        // standard error.
        f.write("#!/bin/sh\n"
                "printf '%s|' \"$@\" >>\"$RECORD\"\n"
                "printf 'env %s|%s|%s\\n' \"$QUENDREL_PC_PATH\" \"$QUENDREL_TERMINAL_FILE\" \"$QUENDREL_CRADLE\" "
                ">>\"$RECORD\"\n"
                "test -s \"$3\" || exit 9\n" // the file is there when the hook runs
                "echo \"moved $4\"\n"
                "case \"$4\" in *ID*) echo 'share unreachable' >&2; exit 3;; esac\n");
        // Closing writes the buffered script out, so the child finds the whole text. The execute
        // permission must be added because a newly created file does not have it.
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QProcess cli;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The script appends to the path in RECORD, so this variable has to pass from the daemon's
    // environment into that of the hook.
    env.insert(QStringLiteral("RECORD"), record);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), work.filePath(QStringLiteral("runtime")));
    env.insert(QStringLiteral("TMPDIR"), work.filePath(QStringLiteral("runtime")));
    cli.setProcessEnvironment(env);
    cli.setWorkingDirectory(work.path());
    // The value of --on-collected is one string that the program must split itself: the quotes
    // keep the script's path together and make "central share" a single argument after --to.
    cli.start(QStringLiteral(QUENDREL_CLI),
              {QStringLiteral("--profile"), work.filePath(QStringLiteral("profile.ini")), QStringLiteral("--companion"),
               work.path(), QStringLiteral("--port"), terminal->DevicePath(), QStringLiteral("daemon"),
               QStringLiteral("--once"), QStringLiteral("--on-collected"),
               QStringLiteral("\"%1\" --to \"central share\"").arg(hook)});
    ASSERT_TRUE(cli.waitForFinished(60000));
    const QString err = QString::fromLocal8Bit(cli.readAllStandardError());
    const QString scan = work.filePath(QStringLiteral("collect/SCAN.TXT"));
    const QString b = work.filePath(QStringLiteral("collect/$(ID).TXT"));
    QFile calls(record);
    // The record exists only if the hook ran at least once, so a failure here means it was never
    // started; the daemon's log is printed to show why.
    ASSERT_TRUE(calls.open(QIODevice::ReadOnly)) << err.toStdString();
    const QStringList lines = QString::fromLocal8Bit(calls.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QString cradle = terminal->DevicePath();
    // Comparing the whole list checks several things at once: one call for each collected file, in
    // the order of the slots, none for GONE.TXT, and the same path, name and device in the
    // arguments as in the environment.
    EXPECT_EQ(lines,
              (QStringList{QStringLiteral("--to|central share|%1|C:\\DATA\\SCAN.TXT|%2|env %1|C:\\DATA\\SCAN.TXT|%2")
                               .arg(scan, cradle),
                           QStringLiteral("--to|central share|%1|C:\\DATA\\$(ID).TXT|%2|env %1|C:\\DATA\\$(ID).TXT|%2")
                               .arg(b, cradle)}))
        << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("on-collected: moved C:\\DATA\\SCAN.TXT"))) << err.toStdString();
    // This text was written to the hook's standard error and the "moved" text to its standard
    // output, so both streams have to end up in the log.
    EXPECT_TRUE(err.contains(QStringLiteral("on-collected: share unreachable"))) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("failed with status 3; the file stays collected"))) << err.toStdString();
    EXPECT_TRUE(QFileInfo(b).size() > 0) << "the failing hook undid the collection";
}

// A new cradle's profile, made where its unit reads it (named as systemd
// escapes the device's stable name) from the desk's template, then changed.
TEST_F(DaemonCommandTest, SetupForADeviceWritesTheProfileItsUnitReads)
{
    const QString home = work.filePath(QStringLiteral("home"));
    QDir().mkpath(home + QStringLiteral("/.config/quendrel"));
    {
        QFile t(home + QStringLiteral("/.config/quendrel/template.ini"));
        ASSERT_TRUE(t.open(QIODevice::WriteOnly));
        // The keys count from 1, so string2 and FileEnable2 belong to index 1 in the settings. The
        // comma in the name is deliberate input: an INI reader that takes commas as list
        // separators would split the value, and the check on fileName[1] would fail.
        t.write("[Standby]\nstring2=C:\\DATA\\A,B.TXT\nFileEnable2=1\nDelete=1\n");
    }
    const QString device = QStringLiteral("/dev/serial/by-id/usb-STMicroelectronics_Cradle_CR-7.1-if00");
    QProcess escape;
    // mid(5) drops the leading "/dev/", leaving "serial/by-id/usb-...". With --path,
    // systemd-escape turns each remaining slash into a dash and writes real dashes as \x2d, so the
    // result can serve as an instance name and as a file name.
    escape.start(QStringLiteral("systemd-escape"), {QStringLiteral("--path"), device.mid(5)});
    // If the tool is not installed, waitForFinished returns false and the test is skipped, since
    // the expected file name cannot be worked out without it.
    if (!escape.waitForFinished() || escape.exitCode() != 0)
        GTEST_SKIP() << "systemd-escape is not there to say the unit's name";
    const QString instance = QString::fromUtf8(escape.readAllStandardOutput()).trimmed();
    // Each call is a new process with HOME inside the test's folder, so what one call changed can
    // reach the next only through the files on disk. The lambda returns a value, which rules out
    // ASSERT_TRUE in it, hence the EXPECT_TRUE.
    const auto setup = [&](const QStringList& args) {
        QProcess cli;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home);
        cli.setProcessEnvironment(env);
        // --profile names other.ini on purpose, while --for-device points to another file. The
        // last check of this test makes sure that other.ini was not created.
        cli.start(QStringLiteral(QUENDREL_CLI),
                  QStringList{QStringLiteral("--profile"), work.filePath(QStringLiteral("other.ini")),
                              QStringLiteral("daemon-setup"), QStringLiteral("--for-device"), device} +
                      args);
        EXPECT_TRUE(cli.waitForFinished(30000));
        return QString::fromLocal8Bit(cli.readAllStandardError());
    };
    const QString said = setup({QStringLiteral("--file"), QStringLiteral("1=C:\\DATA\\SCAN.TXT"),
                                QStringLiteral("--save-path"), work.filePath(QStringLiteral("collect"))});
    const QString profile = home + QStringLiteral("/.config/quendrel/") + instance + QStringLiteral(".ini");
    EXPECT_TRUE(said.contains(QStringLiteral("quendrel-daemon@%1.service").arg(instance))) << said.toStdString();
    ASSERT_TRUE(QFileInfo::exists(profile)) << said.toStdString();
    // A second change keeps what the first made; the template is copied once.
    setup({QStringLiteral("--no-file"), QStringLiteral("2")});
    SettingsStore store(profile);
    AppSettings s;
    LoadSettings(store, s);
    // Slot 1 came from the first call and slot 2 from the template. If the second call copied the
    // template again, the name in slot 1 would be gone; --no-file clears the box of slot 2 but
    // leaves its name.
    EXPECT_EQ(s.daemon.fileName[0], QStringLiteral("C:\\DATA\\SCAN.TXT"));
    EXPECT_EQ(s.daemon.fileEnabled[0], 1);
    EXPECT_EQ(s.daemon.fileName[1], QStringLiteral("C:\\DATA\\A,B.TXT"));
    EXPECT_EQ(s.daemon.fileEnabled[1], 0);
    EXPECT_EQ(s.daemon.savePath, work.filePath(QStringLiteral("collect")));
    EXPECT_FALSE(QFileInfo::exists(work.filePath(QStringLiteral("other.ini")))) << "the run's own profile was changed";
}

// Two daemons, one per cradle, each keep their state where `desk` finds it:
// the files that were collected and the one that failed with its cause.
TEST_F(DaemonCommandTest, TheDeskListsEveryRunningDaemonWithItsState)
{
    sim::TerminalConfig config;
    config.rootDir = work.filePath(QStringLiteral("terminal2"));
    QDir().mkpath(config.rootDir);
    sim::SimulatedTerminal other(config);
    QString error;
    ASSERT_TRUE(other.Start(&error)) << error.toStdString();
    // Writes a profile with a single enabled file. The wait below counts on that, because it takes
    // two listed files to mean that both daemons have finished a pass.
    const auto profile = [this](const QString& name, const QString& file) {
        SettingsStore store(work.filePath(name));
        AppSettings s;
        s.daemon.intervalSeconds = 10;
        s.daemon.fileEnabled = {1};
        s.daemon.fileName[0] = file;
        s.daemon.savePath = work.filePath(QStringLiteral("collect"));
        SaveSettings(store, s);
        store.Sync();
    };
    profile(QStringLiteral("one.ini"), QStringLiteral("C:\\DATA\\SCAN.TXT"));
    profile(QStringLiteral("two.ini"), QStringLiteral("C:\\DATA\\GONE.TXT"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), work.filePath(QStringLiteral("runtime")));
    env.insert(QStringLiteral("TMPDIR"), work.filePath(QStringLiteral("runtime")));
    const auto run = [&](QProcess& p, const QString& profileName, const QStringList& args) {
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(QUENDREL_CLI),
                QStringList{QStringLiteral("--profile"), work.filePath(profileName)} + args);
        ASSERT_TRUE(p.waitForStarted());
    };
    QProcess first, second;
    run(first, QStringLiteral("one.ini"), {QStringLiteral("--port"), terminal->DevicePath(), QStringLiteral("daemon")});
    run(second, QStringLiteral("two.ini"), {QStringLiteral("--port"), other.DevicePath(), QStringLiteral("daemon")});
    // The first pass comes after the interval; the desk is asked once both are done.
    QJsonArray cradles;
    // Each round sleeps 100 ms on top of the desk's own run, so 300 rounds allow at least 30
    // seconds for a first pass that is due after 10.
    for (int i = 0; i < 300; ++i) {
        QProcess desk;
        // The desk runs with the first daemon's profile, yet it has to list the second daemon too,
        // which it can learn of only from outside that profile.
        run(desk, QStringLiteral("one.ini"), {QStringLiteral("--json"), QStringLiteral("desk")});
        desk.waitForFinished();
        cradles =
            QJsonDocument::fromJson(desk.readAllStandardOutput()).object().value(QStringLiteral("cradles")).toArray();
        // A pass is done once its files are in and the next one is due.
        int done = 0;
        for (const QJsonValue& c : cradles) {
            const QJsonObject daemon = c.toObject().value(QStringLiteral("daemon")).toObject();
            if (daemon.value(QStringLiteral("nextPass")).toInteger() > 0)
                done += static_cast<int>(daemon.value(QStringLiteral("files")).toArray().size());
        }
        if (done == 2)
            break;
        QThread::msleep(100);
    }
    // Indexed by device so that the checks do not depend on the order in which the desk lists the
    // cradles.
    std::map<QString, QJsonObject> byDevice;
    for (const QJsonValue& c : cradles)
        byDevice[c.toObject().value(QStringLiteral("device")).toString()] = c.toObject();
    // The count is checked before the lookup because operator[] on a map would quietly add an
    // empty object for a device that is not listed.
    ASSERT_EQ(byDevice.count(terminal->DevicePath()), 1u) << QJsonDocument(cradles).toJson().toStdString();
    ASSERT_EQ(byDevice.count(other.DevicePath()), 1u) << QJsonDocument(cradles).toJson().toStdString();
    const QJsonObject one = byDevice[terminal->DevicePath()];
    const QJsonObject two = byDevice[other.DevicePath()];
    EXPECT_TRUE(one.value(QStringLiteral("daemonRuns")).toBool());
    const QJsonObject scan = one[QStringLiteral("daemon")][QStringLiteral("files")][0].toObject();
    EXPECT_TRUE(scan.value(QStringLiteral("collected")).toBool());
    EXPECT_EQ(scan.value(QStringLiteral("pc")).toString(), work.filePath(QStringLiteral("collect/SCAN.TXT")));
    // A missing entry would read as an empty object, for which "collected" is false too. It is the
    // check of the cause that proves the failed file was recorded.
    const QJsonObject gone = two[QStringLiteral("daemon")][QStringLiteral("files")][0].toObject();
    EXPECT_FALSE(gone.value(QStringLiteral("collected")).toBool());
    EXPECT_TRUE(gone.value(QStringLiteral("cause")).toString().contains(QStringLiteral("GONE.TXT")));
    EXPECT_GT(two[QStringLiteral("daemon")][QStringLiteral("nextPass")].toInteger(),
              two[QStringLiteral("daemon")][QStringLiteral("lastPass")].toInteger());
    // A daemon that ends takes its state with it.
    first.terminate();
    // Both daemons get their signal before either is waited for, so they shut down side by side
    // while sharing one runtime folder.
    second.terminate();
    EXPECT_TRUE(first.waitForFinished(10000));
    EXPECT_TRUE(second.waitForFinished(10000));
    EXPECT_TRUE(LeftInRuntime().isEmpty()) << LeftInRuntime().join(' ').toStdString();
    // TearDown stops the fixture's terminal only, so this second one is stopped here.
    other.Stop();
}

TEST_F(DaemonCommandTest, TheRunningDaemonStopsCleanlyOnSigtermAndSigint)
{
    // With 180 seconds between passes the daemon is still waiting for its first one when the
    // signal arrives, and the 20-second limit below shows that the signal cuts the wait short.
    WriteProfile(180);
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        QProcess cli;
        // waitForReadyRead watches the current read channel, which is standard output by default.
        // The loop below waits for text on standard error.
        cli.setReadChannel(QProcess::StandardError);
        Start(cli, {QStringLiteral("daemon")});
        QByteArray err;
        // The text may arrive in pieces, so it is gathered until the phrase is complete. The loop
        // also ends when the process exits or stays silent for 20 seconds, and the assertion after
        // it catches both.
        while (!err.contains("stop with Ctrl+C") && cli.waitForReadyRead(20000))
            err += cli.readAllStandardError();
        ASSERT_TRUE(err.contains("stop with Ctrl+C")) << err.toStdString();
        // The private folder of the running daemon's temporary file.
        const QStringList running = LeftInRuntime();
        // Must hold before front() is called, which is not allowed on an empty list.
        ASSERT_EQ(running.size(), 1);
        EXPECT_TRUE(running.front().startsWith(QStringLiteral("quendrel-")));
        ::kill(static_cast<pid_t>(cli.processId()), signal);
        ASSERT_TRUE(cli.waitForFinished(20000));
        // A process that the signal itself had killed would be reported as CrashExit. NormalExit
        // with code 0 means the daemon handled the signal and returned on its own.
        EXPECT_EQ(cli.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
        EXPECT_TRUE(LeftInRuntime().isEmpty()) << LeftInRuntime().join(' ').toStdString();
    }
}

// The profile names a save folder but enables no file, so the command has to refuse it with the
// configuration exit code.
TEST_F(DaemonCommandTest, WithoutFilesOrAFolderTheDaemonDoesNotStart)
{
    {
        SettingsStore store(work.filePath(QStringLiteral("profile.ini")));
        AppSettings s;
        s.daemon.savePath = work.filePath(QStringLiteral("collect"));
        SaveSettings(store, s);
        store.Sync();
    }
    QProcess cli;
    Start(cli, {QStringLiteral("daemon"), QStringLiteral("--once")});
    ASSERT_TRUE(cli.waitForFinished(20000));
    // A profile to fix, which the service unit does not start again and again.
    EXPECT_EQ(cli.exitCode(), cli::kExitConfig);
    EXPECT_TRUE(cli.readAllStandardError().contains("No file is enabled"));
    // Nothing reached the terminal, so the profile was refused before any exchange with it began.
    EXPECT_EQ(terminal->Stats().bytesReceived, 0);
}

} // namespace
