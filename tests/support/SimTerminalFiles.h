#pragma once
// Files on the simulated terminal's disks, written and read behind the
// program's back (and, through PcFiles.h, in a test's PC folder). For tests
// that link quendrel_sim.

#include "sim/SimulatedTerminal.h"
#include "support/PcFiles.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <gtest/gtest.h>

#include <optional>

namespace quendrel::test {

// A file on one of the terminal's disks, its folders created as needed.
inline void WriteTerminalFile(const sim::SimulatedTerminal& terminal, const QString& terminalPath,
                              const QByteArray& content)
{
    const QString host = terminal.HostPath(terminalPath);
    ASSERT_FALSE(host.isEmpty()) << terminalPath.toStdString();
    QDir().mkpath(QFileInfo(host).path());
    QFile f(host);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// The content of a terminal file, or nothing when it does not exist.
inline std::optional<QByteArray> ReadTerminalFile(const sim::SimulatedTerminal& terminal, const QString& terminalPath)
{
    QFile f(terminal.HostPath(terminalPath));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return f.readAll();
}

} // namespace quendrel::test
