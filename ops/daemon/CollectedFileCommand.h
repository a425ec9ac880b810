#pragma once
// The command a desk runs on each collected file (to move it to a central
// share, into a spool folder, ...): the profile's "OnCollected" or
// `daemon --on-collected CMD`. It runs without a shell: the command line is
// split into words as a shell would split it (quotes and backslashes), but
// nothing in it or in a file name is expanded or run by a shell, and the
// file's details come as arguments after its own and in the environment:
//   CMD... PC_PATH TERMINAL_NAME CRADLE
//   QUENDREL_PC_PATH, QUENDREL_TERMINAL_FILE, QUENDREL_CRADLE
// Its output goes to the log line by line; a failure (it cannot start, ends
// with a status other than 0, is killed, or outlasts its time) is a failure
// line. The collected file stays collected whatever it does.

#include <QString>
#include <QStringList>

namespace quendrel {

class UserPrompts;

struct CollectedFile {
    QString pcPath;
    QString terminalName;
    QString cradle; // the device the file came from
};

class CollectedFileCommand {
public:
    // commandLine empty: nothing is run.
    explicit CollectedFileCommand(const QString& commandLine);

    // A command line that cannot be split (an open quote): the reason, else empty.
    QString Error() const { return error_; }
    bool IsSet() const { return !words_.isEmpty(); }

    // Runs it for one file and waits, at most timeoutMs, ending it early when
    // the program is asked to stop. Returns whether it succeeded.
    bool Run(const CollectedFile& file, UserPrompts& prompts, int timeoutMs = kDefaultTimeoutMs) const;

    static constexpr int kDefaultTimeoutMs = 10 * 60 * 1000;

private:
    QStringList words_;
    QString error_;
};

} // namespace quendrel
