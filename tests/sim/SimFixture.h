#pragma once
// A simulated terminal on a real pseudo-terminal, its disks and trace in a
// temporary folder of the test's own, and a test client on the other end.

#include "SimTestClient.h"
#include "sim/SimulatedTerminal.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace quendrel::sim::test {

class SimFixture : public ::testing::Test {
protected:
    // Starts the terminal with the given configuration (root and trace are filled in).
    void StartTerminal(TerminalConfig config = {})
    {
        ASSERT_TRUE(temp.isValid());
        config.rootDir = temp.filePath(QStringLiteral("disks"));
        config.traceFile = temp.filePath(QStringLiteral("trace.txt"));
        terminal = std::make_unique<SimulatedTerminal>(config);
        QString error;
        ASSERT_TRUE(terminal->Start(&error)) << error.toStdString();
        client = std::make_unique<SimTestClient>(terminal->DevicePath());
        ASSERT_TRUE(client->IsOpen());
    }

    void Reconfigure(const std::function<void(TerminalConfig&)>& change)
    {
        TerminalConfig c = terminal->Config();
        change(c);
        terminal->SetConfig(c);
    }

    QByteArray HostFile(const QString& terminalPath) const
    {
        QFile f(terminal->HostPath(terminalPath));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    bool PutFile(const QString& terminalPath, const QByteArray& content) const
    {
        QFile f(terminal->HostPath(terminalPath));
        return f.open(QIODevice::WriteOnly) && f.write(content) == content.size();
    }

    QStringList TraceLines() const
    {
        QFile f(temp.filePath(QStringLiteral("trace.txt")));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLatin1(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // Content whose bytes differ block by block, so a lost or doubled block shows.
    static QByteArray Pattern(int size, int salt = 0)
    {
        QByteArray a(size, '\0');
        for (int i = 0; i < size; ++i)
            a[i] = static_cast<char>((i * 7 + i / 512 * 13 + salt) & 0xFF);
        return a;
    }

    // A data file for c:\data (kind 5) as the PC sends it at level 200 and above.
    static QByteArray DataFile(const QByteArray& name, const QByteArray& content, bool overwrite = false)
    {
        return SimTestClient::FileHeader(5, name, static_cast<std::uint32_t>(content.size()), kDate2006, kTime102030,
                                         overwrite) +
               content;
    }

    // 2006-03-15 10:20:30 in the new layout.
    static constexpr std::uint16_t kDate2006 = 0x346F;
    static constexpr std::uint16_t kTime102030 = 0x528F;

    QTemporaryDir temp;
    std::unique_ptr<SimulatedTerminal> terminal;
    std::unique_ptr<SimTestClient> client;
};

} // namespace quendrel::sim::test
