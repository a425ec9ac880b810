/*
 * Serves the program's prompts on a console, writing to standard error and reading standard input.
 * Messages, status texts and log lines go through WriteLines, which adds priorities for the
 * journal. Ask takes the preset answer if there is one; otherwise it and the choosers ask through
 * ReadLine, and without a terminal they fall back to a refusal or no choice. ReadLine waits in
 * short steps so that a stop request can end it.
 */
#include "cli/ConsolePrompts.h"

#include "cli/ConsoleProgress.h"

#include "link/SerialCom.h"
#include "ops/transfer/TerminalNames.h"

#include "base/StopRequest.h"

#include <cerrno>
#include <cstdio>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quendrel::cli {

namespace {

// How often a question that waits for its answer looks at the stop request.
constexpr int kStopCheckMs = 100;

// Turns a yes or no into an answer the button set allows. An Ok-only prompt gets Ok even for no,
// and YesNoCancel gets No, never Cancel. A value outside the cases leaves *out untouched, so the
// caller sets a default first.
bool Affirmative(Buttons b, Answer* out, bool yes)
{
    switch (b) {
    case Buttons::Ok:
        *out = Answer::Ok;
        return true;
    case Buttons::OkCancel:
        *out = yes ? Answer::Ok : Answer::Cancel;
        return true;
    case Buttons::YesNo:
    case Buttons::YesNoCancel:
        *out = yes ? Answer::Yes : Answer::No;
        return true;
    }
    return false;
}

} // namespace

namespace {
// Syslog priorities (RFC 5424), as the journal reads them from a line's start.
constexpr int kPriorityError = 3;
constexpr int kPriorityInfo = 6;
} // namespace

ConsolePrompts::ConsolePrompts() : err_(stderr) {}

bool ConsolePrompts::StdinIsTerminal()
{
    return ::isatty(STDIN_FILENO) == 1;
}
bool ConsolePrompts::StderrIsTerminal()
{
    return ::isatty(STDERR_FILENO) == 1;
}

QString ConsolePrompts::ConsoleText(const QString& text)
{
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Whatever a text carries from the terminal, no control character of it
    // reaches the console: only the program's own line breaks stay.
    return VisibleText(t, true);
}

bool ConsolePrompts::StderrIsJournal()
{
    const QByteArray stream = qgetenv("JOURNAL_STREAM");
    struct stat st {};
    if (stream.isEmpty() || ::fstat(STDERR_FILENO, &st) != 0)
        return false;
    // The variable alone is not enough: a process may inherit it and have its standard error
    // redirected elsewhere. For device 8 and inode 1234 it must read "8:1234".
    return stream == QByteArray::number(static_cast<qulonglong>(st.st_dev)) + ':' +
                         QByteArray::number(static_cast<qulonglong>(st.st_ino));
}

void ConsolePrompts::WriteLines(const QString& text, int priority)
{
    const QString visible = ConsoleText(text);
    if (!journal_) {
        err_ << visible << '\n';
    } else {
        // The journal takes each line as an entry of its own, so each needs the prefix: lines "a"
        // and "b" at priority 3 become "<3>a" and "<3>b".
        const QString prefix = QStringLiteral("<%1>").arg(priority);
        for (const QString& line : visible.split(QLatin1Char('\n')))
            err_ << prefix << line << '\n';
    }
    err_.flush();
}

void ConsolePrompts::ShowMessage(const Prompt& message)
{
    // The id is kept before the quiet check, so ShownIds also lists messages that were not
    // printed.
    shownIds_.push_back(message.id);
    if (quiet && (message.icon == MessageIcon::None || message.icon == MessageIcon::Information))
        return;
    // The warning sign marks the failures the user must see ("Connnet Fail...").
    const bool failure = message.icon == MessageIcon::Error || message.icon == MessageIcon::Exclamation;
    WriteLines(message.text, failure ? kPriorityError : kPriorityInfo);
}

std::optional<QString> ConsolePrompts::ReadLine(const QString& prompt)
{
    err_ << prompt;
    err_.flush();
    // The question waits for a line, or for a stop signal, which counts as no answer.
    for (;;) {
        if (ProgramStopRequested())
            return std::nullopt;
        pollfd in{STDIN_FILENO, POLLIN, 0};
        const int r = ::poll(&in, 1, kStopCheckMs);
        // Readable input, end of file and real errors all leave the loop for fgets to sort out; a
        // timeout or an interrupting signal goes round to look at the stop request again.
        if (r > 0 || (r < 0 && errno != EINTR))
            break;
    }
    char buf[4096];
    if (!std::fgets(buf, sizeof buf, stdin))
        return std::nullopt;
    return QString::fromLocal8Bit(buf).trimmed();
}

Answer ConsolePrompts::Ask(const Prompt& question, Buttons buttons)
{
    shownIds_.push_back(question.id);
    const QString text = ConsoleText(question.text);
    Answer a = Answer::No;
    if (answerAll) {
        Affirmative(buttons, &a, *answerAll);
        err_ << text << (*answerAll ? " [answered yes]\n" : " [answered no]\n");
        err_.flush();
        return a;
    }
    if (!StdinIsTerminal()) {
        Affirmative(buttons, &a, false);
        err_ << text << " [no terminal to ask: answered no; use --yes or --no]\n";
        err_.flush();
        return a;
    }
    // Only "y" or "yes", in either case, counts as yes; an empty line, end of input or a stop
    // request comes out as no.
    const auto line = ReadLine(text + QStringLiteral(" [y/N] "));
    const bool yes = line && (line->compare(QLatin1String("y"), Qt::CaseInsensitive) == 0 ||
                              line->compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0);
    Affirmative(buttons, &a, yes);
    return a;
}

std::unique_ptr<ProgressView> ConsolePrompts::CreateProgressView()
{
    // The view keeps a reference to err_, so it must be gone before these prompts are. With
    // drawing off the caller still gets a view, not null.
    return std::make_unique<ConsoleProgressView>(err_, !quiet && StderrIsTerminal());
}

std::optional<QString> ConsolePrompts::ChooseOpenFile(const OpenFileRequest& request)
{
    if (!StdinIsTerminal())
        return std::nullopt;
    auto line = ReadLine(QStringLiteral("%1 file (%2): ").arg(request.title, request.filter));
    if (!line || line->isEmpty())
        return std::nullopt;
    return line;
}

std::optional<QString> ConsolePrompts::ChooseFolder(const QString& title, const QString& startFolder)
{
    if (!StdinIsTerminal())
        return std::nullopt;
    const auto line = ReadLine(QStringLiteral("%1 [%2]: ").arg(title, startFolder));
    if (!line)
        return std::nullopt;
    // An empty line takes the folder offered in the brackets; ChooseOpenFile has no such default
    // and treats it as no choice.
    return line->isEmpty() ? startFolder : *line;
}

bool ConsolePrompts::ShowSerialSettings(TtyInfo& settings)
{
    // The console's port settings are the command line's: accept them as they are.
    settings.acceptedWord = 1;
    return true;
}

int ConsolePrompts::ChooseUsbDevice(const QStringList& devices, int current)
{
    err_ << "USB Select\n";
    for (int i = 0; i < devices.size(); ++i)
        err_ << "  " << i + 1 << ": " << devices[i] << '\n';
    err_.flush();
    if (!StdinIsTerminal()) {
        err_ << "several USB-serial devices: name one with --usb DEVICE\n";
        err_.flush();
        return -1;
    }
    const auto line = ReadLine(QStringLiteral("device [%1]: ").arg(current + 1));
    if (!line)
        return -1;
    if (line->isEmpty())
        return current;
    bool ok = false;
    const int n = line->toInt(&ok);
    // Devices are numbered from 1 on screen and from 0 for the caller: of two devices, "2" returns
    // 1, while "0", "3" and "x" return -1.
    return ok && n >= 1 && n <= devices.size() ? n - 1 : -1;
}

void ConsolePrompts::SetStatusText(const QString& text)
{
    if (quiet)
        return;
    WriteLines(text, kPriorityInfo);
}

void ConsolePrompts::ShowPortStatus(bool offline)
{
    if (verbose) {
        err_ << (offline ? "[port offline]\n" : "[port connected]\n");
        err_.flush();
    }
}

void ConsolePrompts::AddLogLine(const QString& line)
{
    // Log lines are written even when quiet is set, unlike status texts.
    WriteLines(line, kPriorityInfo);
}

void ConsolePrompts::AddFailureLogLine(const QString& line)
{
    WriteLines(line, kPriorityError);
}

} // namespace quendrel::cli
