#pragma once
// The user-prompt seam on a console: messages and log lines go to standard
// error as their string-table texts, questions are answered by --yes/--no or
// asked on the terminal (No when standard input is not a terminal), and long
// transfers draw a progress line when standard error is a terminal.

#include "base/UserPrompts.h"

#include <QTextStream>

#include <optional>

namespace quendrel::cli {

class ConsolePrompts : public UserPrompts {
public:
    ConsolePrompts();

    std::optional<bool> answerAll; // --yes / --no
    bool verbose = false;          // the port's state too
    bool quiet = false;            // no progress, status texts or informative messages

    void ShowMessage(const Prompt& message) override;
    Answer Ask(const Prompt& question, Buttons buttons) override;
    std::unique_ptr<ProgressView> CreateProgressView() override;
    std::optional<QString> ChooseOpenFile(const OpenFileRequest& request) override;
    std::optional<QString> ChooseFolder(const QString& title, const QString& startFolder) override;
    bool ShowSerialSettings(TtyInfo& settings) override;
    int ChooseUsbDevice(const QStringList& devices, int current) override;
    void SetWaitCursor(bool) override {}
    void SetStatusText(const QString& text) override;
    void ShowPortStatus(bool offline) override;
    void SetLinkActivityIcon(int) override {}
    void AddLogLine(const QString& line) override;
    void AddFailureLogLine(const QString& line) override;

    // Messages shown so far (their ids), for the exit status of some commands.
    const std::vector<int>& ShownIds() const { return shownIds_; }

    // Standard error as the prompts write it, for what shows beside them.
    QTextStream& ErrorStream() { return err_; }

    static bool StdinIsTerminal();
    static bool StderrIsTerminal();
    // Standard error is the journal's stream (JOURNAL_STREAM names its device
    // and inode): each line then starts with its syslog priority, "<3>" for an
    // error, "<4>" a warning, "<6>" information, as sd-daemon(3) describes.
    static bool StderrIsJournal();
    // "\r\n" in a table text becomes a line break on the console; every other
    // control character is shown as \xNN.
    static QString ConsoleText(const QString& text);

private:
    // Writes text to standard error, each line with priority when it is the journal.
    void WriteLines(const QString& text, int priority);
    bool journal_ = StderrIsJournal();
    std::optional<QString> ReadLine(const QString& prompt);
    QTextStream err_;
    std::vector<int> shownIds_;
};

} // namespace quendrel::cli
