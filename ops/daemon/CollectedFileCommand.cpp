/*
 * Starts the configured command for a collected file, logs its output while it runs and turns its
 * ending into true or false. The constructor splits the command line once, and Run reuses those
 * words for every file. An empty word list makes Run return true without starting anything; Error
 * tells a refused command line from an absent one. Run blocks its caller, waking in short slices
 * to log output and to look for a stop request or the timeout.
 */
#include "ops/daemon/CollectedFileCommand.h"

#include "base/StopRequest.h"
#include "base/UserPrompts.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>

namespace quendrel {

namespace {
constexpr int kWaitSliceMs = 100;

QString Joined(const QStringList& words)
{
    return words.join(QLatin1Char(' '));
}
} // namespace

CollectedFileCommand::CollectedFileCommand(const QString& commandLine)
{
    if (commandLine.trimmed().isEmpty())
        return;
    words_ = QProcess::splitCommand(commandLine);
    // splitCommand keeps an unclosed quote's text as a word: refuse it rather
    // than run something the user did not write.
    if (commandLine.count(QLatin1Char('"')) % 2 != 0) {
        error_ = QStringLiteral("the command %1 has an unclosed quote").arg(commandLine);
        words_.clear();
    }
}

bool CollectedFileCommand::Run(const CollectedFile& file, UserPrompts& prompts, int timeoutMs) const
{
    if (words_.isEmpty())
        return true;
    QProcess process;
    // Starts from the program's own environment, because a set holding just the three new
    // variables would leave the command without PATH and the rest.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QUENDREL_PC_PATH"), file.pcPath);
    env.insert(QStringLiteral("QUENDREL_TERMINAL_FILE"), file.terminalName);
    env.insert(QStringLiteral("QUENDREL_CRADLE"), file.cradle);
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    // A command that reads its input meets end of file at once instead of waiting until the
    // timeout.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setProgram(words_.front());
    // For the command line "spool -q" the arguments are -q, the PC path, the terminal name and the
    // cradle; mid(1) leaves out the program and does not change words_.
    process.setArguments(words_.mid(1) << file.pcPath << file.terminalName << file.cradle);
    const QString what = QStringLiteral("on-collected %1 (%2)").arg(Joined(words_), file.pcPath);

    QString pending; // output not yet ended by a line break
    const auto logOutput = [&](bool flush) {
        pending += QString::fromLocal8Bit(process.readAll());
        qsizetype end;
        // A read can stop in the middle of a line: "ab\ncd" logs "ab" and keeps "cd" until its
        // line break or the final flush.
        while ((end = pending.indexOf(QLatin1Char('\n'))) >= 0) {
            prompts.AddLogLine(QStringLiteral("on-collected: ") + pending.left(end));
            pending.remove(0, end + 1);
        }
        if (flush && !pending.isEmpty()) {
            prompts.AddLogLine(QStringLiteral("on-collected: ") + pending);
            pending.clear();
        }
    };

    process.start();
    if (!process.waitForStarted()) {
        prompts.AddFailureLogLine(QStringLiteral("%1 did not start: %2").arg(what, process.errorString()));
        return false;
    }
    QElapsedTimer elapsed;
    elapsed.start();
    QString cutShort;
    while (!process.waitForFinished(kWaitSliceMs)) {
        logOutput(false);
        // The stop request is tested first, so it is the reason given when the time has run out as
        // well.
        if (ProgramStopRequested())
            cutShort = QStringLiteral("ended because the daemon stops");
        else if (elapsed.elapsed() > timeoutMs)
            cutShort = QStringLiteral("ended after %1 s without finishing").arg(timeoutMs / 1000);
        if (!cutShort.isEmpty()) {
            process.kill();
            // Waits for the killed process to be gone, so that the flush below gets its last
            // output.
            process.waitForFinished();
            break;
        }
    }
    logOutput(true);
    // Must come before the exit status test, since a killed process would otherwise be reported as
    // crashed.
    if (!cutShort.isEmpty()) {
        prompts.AddFailureLogLine(QStringLiteral("%1 %2; the file stays collected").arg(what, cutShort));
        return false;
    }
    if (process.exitStatus() != QProcess::NormalExit) {
        prompts.AddFailureLogLine(QStringLiteral("%1 crashed; the file stays collected").arg(what));
        return false;
    }
    // The exit code means something only after a normal exit, which the test above has
    // established.
    if (process.exitCode() != 0) {
        prompts.AddFailureLogLine(
            QStringLiteral("%1 failed with status %2; the file stays collected").arg(what).arg(process.exitCode()));
        return false;
    }
    return true;
}

} // namespace quendrel
