#pragma once
// A simulated terminal on a real pseudo-terminal, a connected link session and
// scripted prompts: the stage of every operation test.

#include "base/AppContext.h"
#include "base/Clock.h"
#include "link/PdtLink.h"
#include "ops/LinkSession.h"
#include "sim/SimulatedTerminal.h"
#include "support/ScriptedPrompts.h"
#include "support/SimTerminalFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace quendrel::test {

class TerminalFixture : public ::testing::Test {
protected:
    void StartTerminal(sim::TerminalConfig config = {})
    {
        ASSERT_TRUE(terminalRoot_.isValid() && pcDir_.isValid());
        config.rootDir = terminalRoot_.path();
        terminal = std::make_unique<sim::SimulatedTerminal>(config);
        QString error;
        ASSERT_TRUE(terminal->Start(&error)) << error.toStdString();
        settings.portChoice = 1;
        settings.serialDevice = terminal->DevicePath();
    }
    void Connect()
    {
        ASSERT_EQ(session.ConnectLink(0), 1);
        prompts.Clear();
    }
    void SetUpTerminal(sim::TerminalConfig config = {})
    {
        StartTerminal(config);
        Connect();
    }
    void TearDown() override
    {
        session.link.reset();
        if (terminal)
            terminal->Stop();
    }

    // A PC file in the test's own folder.
    QString PcFile(const QString& name, const QByteArray& content)
    {
        return WritePcFile(QDir(pcDir_.path()), name, content);
    }
    QString PcPath(const QString& name) const { return pcDir_.filePath(name); }

    // A file on one of the terminal's disks, written behind its back.
    void TerminalFile(const QString& terminalPath, const QByteArray& content)
    {
        WriteTerminalFile(*terminal, terminalPath, content);
    }
    // The content of a terminal file, or nothing when it does not exist.
    std::optional<QByteArray> TerminalContent(const QString& terminalPath) const
    {
        return ReadTerminalFile(*terminal, terminalPath);
    }
    static QByteArray ReadPc(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    AppSettings settings;
    CompanionValues companion;
    ScriptedPrompts prompts;
    AppContext context{settings, companion, prompts, SystemClock::Instance()};
    LinkSession session{context};
    std::unique_ptr<sim::SimulatedTerminal> terminal;

private:
    QTemporaryDir terminalRoot_;
    QTemporaryDir pcDir_;
};

} // namespace quendrel::test
