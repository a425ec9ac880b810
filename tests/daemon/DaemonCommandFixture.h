#pragma once
// The daemon command's tests: a simulated terminal with one file, a profile
// for it, and quendrel-cli run against both with its runtime folder where the
// test can look.

#include "base/AppSettings.h"
#include "base/SettingsStore.h"
#include "sim/SimulatedTerminal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace quendrel {

class DaemonCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(work.isValid());
        QDir(work.path()).mkpath(QStringLiteral("collect"));
        QDir(work.path()).mkpath(QStringLiteral("runtime"));
        // A runtime folder must be the user's alone, or Qt looks for another one.
        QFile::setPermissions(work.filePath(QStringLiteral("runtime")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        sim::TerminalConfig config;
        config.rootDir = work.filePath(QStringLiteral("terminal"));
        QDir().mkpath(config.rootDir);
        terminal = std::make_unique<sim::SimulatedTerminal>(config);
        QString error;
        ASSERT_TRUE(terminal->Start(&error)) << error.toStdString();
        const QString host = terminal->HostPath(QStringLiteral("C:\\DATA\\SCAN.TXT"));
        QDir().mkpath(QFileInfo(host).path());
        QFile f(host);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("line 1\r\nline 2\r\n");
    }
    void TearDown() override { terminal->Stop(); }

    void WriteProfile(int intervalSeconds, bool deleteAfterReceive = false)
    {
        SettingsStore store(work.filePath(QStringLiteral("profile.ini")));
        AppSettings s;
        s.addLineFeed = 0;
        s.deleteAfterReceive = deleteAfterReceive ? 1 : 0;
        s.daemon.intervalSeconds = intervalSeconds;
        s.daemon.fileEnabled[0] = 1;
        s.daemon.fileName[0] = QStringLiteral("C:\\DATA\\SCAN.TXT");
        s.daemon.savePath = work.filePath(QStringLiteral("collect"));
        SaveSettings(store, s);
        store.Sync();
    }
    QProcessEnvironment Environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The private folder of the temporary file goes where the test can look.
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), work.filePath(QStringLiteral("runtime")));
        env.insert(QStringLiteral("TMPDIR"), work.filePath(QStringLiteral("runtime")));
        env.remove(QStringLiteral("QUENDREL_PROFILE"));
        return env;
    }
    QStringList ProfileAndPort() const
    {
        return {QStringLiteral("--profile"),   work.filePath(QStringLiteral("profile.ini")),
                QStringLiteral("--companion"), work.path(),
                QStringLiteral("--port"),      terminal->DevicePath()};
    }
    void Start(QProcess& cli, const QStringList& commandArgs)
    {
        cli.setProcessEnvironment(Environment());
        cli.start(QStringLiteral(QUENDREL_CLI), ProfileAndPort() + commandArgs);
        ASSERT_TRUE(cli.waitForStarted(10000));
    }
    // As under systemd, where standard error is the journal's stream: the
    // journal names the stream by the device and inode of the descriptor.
    void StartUnderJournal(QProcess& cli, const QStringList& commandArgs)
    {
        cli.setProcessEnvironment(Environment());
        cli.start(QStringLiteral("sh"),
                  QStringList{QStringLiteral("-c"),
                              QStringLiteral("JOURNAL_STREAM=$(stat -L -c %d:%i /dev/stderr) exec \"$@\""),
                              QStringLiteral("sh"), QStringLiteral(QUENDREL_CLI)} +
                      ProfileAndPort() + commandArgs);
        ASSERT_TRUE(cli.waitForStarted(10000));
    }
    // The state file of the one daemon running, empty while there is none.
    QJsonObject DaemonStateFile() const
    {
        const QDir runtime(work.filePath(QStringLiteral("runtime")));
        for (const QString& instance : runtime.entryList({QStringLiteral("quendrel-*")}, QDir::Dirs)) {
            const QDir dir(runtime.filePath(instance));
            for (const QString& name : dir.entryList({QStringLiteral("daemon-*.json")}, QDir::Files)) {
                QFile f(dir.filePath(name));
                if (f.open(QIODevice::ReadOnly))
                    return QJsonDocument::fromJson(f.readAll()).object();
            }
        }
        return {};
    }
    // The state file once it shows what the test waits for (within a minute),
    // else the last one read.
    QJsonObject WaitForState(const std::function<bool(const QJsonObject&)>& shows) const
    {
        QJsonObject state;
        for (int i = 0; i < 3000; ++i) {
            state = DaemonStateFile();
            if (!state.isEmpty() && shows(state))
                break;
            QThread::msleep(20);
        }
        return state;
    }
    QStringList LeftInRuntime() const
    {
        return QDir(work.filePath(QStringLiteral("runtime"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    }

    QTemporaryDir work;
    std::unique_ptr<sim::SimulatedTerminal> terminal;
};

} // namespace quendrel
