#pragma once
// The stage of the maintenance and daemon tests: a simulated terminal on a real
// pseudo-terminal, a link session on a test clock, scripted prompts, and
// folders of their own for the terminal's disks, the PC and the companion.
//
// The clock is a ManualClock: the link's mandated sleeps (the 12-second format
// wait, the pauses around probes and downloads) pass at once, while the bytes
// still travel over the line. A silent line costs 20 ms of real time per 40 ms
// slice of the link's wait, so a slow answer on a loaded machine needs many
// missed slices in a row before a deadline of a second passes, and a terminal
// that stays silent on purpose still ends its wait within seconds.

#include "base/AppContext.h"
#include "base/Clock.h"
#include "link/PdtLink.h"
#include "ops/LinkSession.h"
#include "sim/SimulatedTerminal.h"
#include "support/ScriptedPrompts.h"
#include "support/SimTerminalFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace quendrel::test {

inline std::int64_t LocalTime(int day, int h, int m, int s)
{
    return QDateTime(QDate(2026, 3, day), QTime(h, m, s)).toSecsSinceEpoch();
}

// Scripted prompts that also let a test look at the program in the middle of
// a question or a status change.
class HookedPrompts : public ScriptedPrompts {
public:
    std::function<void(int id)> onAsk;
    std::function<void(const QString& text)> onStatus;
    // Whether each question asked had the harmless answer as its default.
    std::vector<bool> safeDefaults;
    Answer Ask(const Prompt& question, Buttons buttons) override
    {
        safeDefaults.push_back(question.safeDefault);
        if (onAsk)
            onAsk(question.id);
        return ScriptedPrompts::Ask(question, buttons);
    }
    void SetStatusText(const QString& text) override
    {
        ScriptedPrompts::SetStatusText(text);
        if (onStatus)
            onStatus(text);
    }
};

class MaintenanceFixture : public ::testing::Test {
protected:
    static constexpr int kGraceMs = 20;

    void SetUp() override
    {
        ASSERT_TRUE(terminalRoot_.isValid() && pcDir_.isValid() && companionDir_.isValid());
        companion.companionPath = companionDir_.path() + QLatin1Char('/');
    }
    void StartTerminal(sim::TerminalConfig config = {})
    {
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
    void TearDown() override
    {
        session.link.reset();
        if (terminal)
            terminal->Stop();
    }
    void Reconfigure(const std::function<void(sim::TerminalConfig&)>& change)
    {
        sim::TerminalConfig c = terminal->Config();
        change(c);
        terminal->SetConfig(c);
    }

    QString PcFile(const QString& name, const QByteArray& content)
    {
        return WritePcFile(QDir(pcDir_.path()), name, content);
    }
    QString PcPath(const QString& name) const { return pcDir_.filePath(name); }
    QString CompanionPath(const QString& name) const { return companionDir_.filePath(name); }

    void TerminalFile(const QString& terminalPath, const QByteArray& content)
    {
        WriteTerminalFile(*terminal, terminalPath, content);
    }
    std::optional<QByteArray> TerminalContent(const QString& terminalPath) const
    {
        return ReadTerminalFile(*terminal, terminalPath);
    }
    static std::optional<QByteArray> ReadPc(const QString& path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return std::nullopt;
        return f.readAll();
    }
    int Requests(int code) const
    {
        const auto stats = terminal->Stats();
        const auto it = stats.requestsByCode.find(code);
        return it == stats.requestsByCode.end() ? 0 : it->second;
    }

    AppSettings settings;
    CompanionValues companion;
    HookedPrompts prompts;
    ManualClock clock{LocalTime(10, 9, 0, 0), kGraceMs};
    AppContext context{settings, companion, prompts, clock};
    LinkSession session{context};
    std::unique_ptr<sim::SimulatedTerminal> terminal;

private:
    QTemporaryDir terminalRoot_;
    QTemporaryDir pcDir_;
    QTemporaryDir companionDir_;
};

} // namespace quendrel::test
