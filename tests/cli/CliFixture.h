#pragma once
// quendrel-cli run as its own process against the simulated terminal on a
// pseudo-terminal: the test's profile, companion folder and runtime folder (so
// the program's private folder and temporary file can be looked at), runs that
// wait for the end and runs that go on while the test acts, each timed.

#include "base/AppSettings.h"
#include "base/SettingsStore.h"
#include "sim/SimulatedTerminal.h"
#include "support/PcFiles.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace quendrel::test {

struct CliRun {
    int exitCode = -1;
    QString out;
    QString err;
    qint64 ms = 0; // how long the run took
};

#define EXPECT_EXIT_CODE(run, code) EXPECT_EQ((run).exitCode, code) << "stderr:\n" << (run).err.toStdString()

class CliFixture : public ::testing::Test {
public:
    void SetUp() override
    {
        ASSERT_TRUE(terminalRoot_.isValid() && pc_.isValid());
        profile_ = pc_.filePath(QStringLiteral("profile.ini"));
        companion_ = pc_.filePath(QStringLiteral("companion"));
        QDir().mkpath(companion_ + QStringLiteral("/Data"));
        runtime_ = pc_.filePath(QStringLiteral("runtime"));
        QDir().mkpath(runtime_);
        QFile::setPermissions(runtime_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    void TearDown() override
    {
        if (terminal)
            terminal->Stop();
    }
    void StartTerminal(sim::TerminalConfig config = {})
    {
        config.rootDir = terminalRoot_.path();
        terminal = std::make_unique<sim::SimulatedTerminal>(config);
        QString error;
        ASSERT_TRUE(terminal->Start(&error)) << error.toStdString();
    }
    // The arguments every run gets: this test's profile, companion and line.
    QStringList BaseArgs() const
    {
        QStringList all{QStringLiteral("--profile"), profile_, QStringLiteral("--companion"), companion_};
        if (terminal)
            all << QStringLiteral("--port") << terminal->DevicePath();
        return all;
    }
    // The tool with its arguments, prefixed by `wrapper` (a program and its
    // arguments that run the tool, such as unshare) when one is given.
    std::unique_ptr<QProcess> Start(const QStringList& args, const QStringList& wrapper = {})
    {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The private folder lands in this test's runtime folder, where the test can see it.
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_);
        if (changeEnvironment)
            changeEnvironment(env);
        p->setProcessEnvironment(env);
        QStringList all = wrapper;
        all << QStringLiteral(QUENDREL_CLI_PATH);
        all += BaseArgs() + args;
        p->setProgram(all.takeFirst());
        p->setArguments(all);
        p->setStandardInputFile(QProcess::nullDevice()); // no terminal: questions count as No
        p->start();
        return p;
    }
    static CliRun Finish(QProcess& p, const QElapsedTimer& since, int timeoutMs)
    {
        CliRun r;
        if (!p.waitForFinished(timeoutMs)) {
            p.kill();
            p.waitForFinished();
            r.err = QStringLiteral("<timed out>");
            r.ms = since.elapsed();
            return r;
        }
        r.ms = since.elapsed();
        r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
        r.out = QString::fromUtf8(p.readAllStandardOutput());
        r.err = QString::fromUtf8(p.readAllStandardError());
        return r;
    }
    // Runs the tool on the terminal's line and waits for its end.
    CliRun Run(const QStringList& args, int timeoutMs = 60000, const QStringList& wrapper = {})
    {
        QElapsedTimer since;
        since.start();
        auto p = Start(args, wrapper);
        return Finish(*p, since, timeoutMs);
    }

    QString PcFile(const QString& name, const QByteArray& content)
    {
        return WritePcFile(QDir(pc_.path()), name, content);
    }
    QString PcPath(const QString& name) const { return pc_.filePath(name); }
    static std::optional<QByteArray> Content(const QString& path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return std::nullopt;
        return f.readAll();
    }
    void TerminalFile(const QString& terminalPath, const QByteArray& content)
    {
        const QString host = terminal->HostPath(terminalPath);
        ASSERT_FALSE(host.isEmpty());
        QDir().mkpath(QFileInfo(host).path());
        QFile f(host);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    std::optional<QByteArray> TerminalContent(const QString& terminalPath) const
    {
        return Content(terminal->HostPath(terminalPath));
    }
    AppSettings StoredSettings() const
    {
        SettingsStore store(profile_);
        AppSettings s;
        LoadSettings(store, s);
        return s;
    }
    void StoreSettings(const std::function<void(AppSettings&)>& change)
    {
        SettingsStore store(profile_);
        AppSettings s;
        LoadSettings(store, s);
        change(s);
        SaveSettings(store, s);
        store.Sync();
    }
    QString Companion() const { return companion_; }
    // The folder the runs' private folders are made in.
    QString RuntimeDir() const { return runtime_; }
    // What the runs left in it: their private folders and files, if any.
    QStringList RuntimeLeftovers() const
    {
        QStringList left;
        for (const QFileInfo& f :
             QDir(runtime_).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
            left << f.fileName();
            for (const QString& inner : QDir(f.filePath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
                left << f.fileName() + QLatin1Char('/') + inner;
        }
        return left;
    }

    std::unique_ptr<sim::SimulatedTerminal> terminal;
    // Changes the runs' environment after the fixture's own settings.
    std::function<void(QProcessEnvironment&)> changeEnvironment;

private:
    QTemporaryDir terminalRoot_;
    QTemporaryDir pc_;
    QString profile_;
    QString companion_;
    QString runtime_;
};

} // namespace quendrel::test
