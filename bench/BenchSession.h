#pragma once
// One connected link session on a simulated terminal run as its own process,
// with the real clock (counting the mandated waits) and silent prompts.

#include "base/AppContext.h"
#include "bench/BenchSupport.h"
#include "link/PdtLink.h"
#include "ops/LinkSession.h"

#include <QByteArray>
#include <QStringList>

namespace quendrel::bench {

class BenchSession {
public:
    // baud 0: an unpaced line; extra: further quendrel-sim options.
    BenchSession(const QString& simProgram, const QString& rootDir, int baud, const QStringList& extra = {});
    // Opens the port and checks the terminal; the reason when it fails.
    bool Connect(QString* why);
    CPdtLink& Link() { return *session.link; }

    CountingClock clock;
    AppSettings settings;
    CompanionValues companion;
    QuietPrompts prompts;
    AppContext context{settings, companion, prompts, clock};
    LinkSession session{context};

private:
    SimProcess sim_;
};

// Writes a file, making its folder; false when that fails.
bool WriteWholeFile(const QString& path, const QByteArray& content);
QByteArray ReadWholeFile(const QString& path);
// Bytes that a line fault could not turn into the same file.
QByteArray PatternBytes(qint64 size, std::uint32_t seed);

} // namespace quendrel::bench
