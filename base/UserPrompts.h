#pragma once
// The user-prompt seam: everything the program shows to or asks of the user.
//
// The window implements it with Qt dialogs and its status bar, the command-line
// tool prints and answers from its options, and tests use a scripted
// implementation that records what was shown and answers from a script. Nothing
// below app/ or cli/ shows a window directly: it calls this interface.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace quendrel {

class Clock;
struct TtyInfo;

enum class MessageIcon { None, Information, Exclamation, Question, Error };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

// The answer that changes nothing: a question nobody can (or may) answer gets
// it, so nothing is replaced, deleted or sent on its behalf.
Answer SafeAnswer(Buttons buttons);

// A message or question: the string-table id (0 for a text that is not in the
// table, such as a system error text), and the text as shown, already formatted
// in the interface language.
struct Prompt {
    int id = 0;
    QString text;
    MessageIcon icon = MessageIcon::None;
    // A question whose Yes or OK destroys something (a delete, a format): the
    // default button, the one Enter presses, is No or Cancel.
    bool safeDefault = false;
};

// The window of a progress dialog; the model (CProgressDlg) decides titles and
// positions and tells the view.
class ProgressView {
public:
    virtual ~ProgressView() = default;
    // Opens the window modeless and makes it the active window.
    virtual void Show(const QString& title, const QString& label) = 0;
    virtual void SetLabel(const QString& label) = 0;
    virtual void SetPosition(int percent) = 0;
    // The bytes a transfer has moved of its total, told before each position;
    // for views that show them (the console's progress line), others ignore it.
    virtual void SetAmount(std::int64_t /*done*/, std::int64_t /*total*/) {}
    virtual void Close() = 0;
    // Shows the Cancel button, which calls cancel (once); an empty cancel hides
    // it again. A view without a button ignores it.
    virtual void OfferCancel(std::function<void()> cancel) { (void)cancel; }
};

// The self-closing format wait as the seam sees it: a timer every kTimerMs
// moves it on until it closes itself. The progress dialog's model implements it.
class FormatWait {
public:
    static constexpr int kTimerMs = 500;
    virtual bool IsOpen() const = 0;
    virtual void OnTimer() = 0;
    virtual QString Title() const = 0;
    virtual Clock& GetClock() const = 0;

protected:
    ~FormatWait() = default;
};

// An open-file choice as the program asks for it.
struct OpenFileRequest {
    QString title;
    QString filter;        // e.g. "Kernel File (*.bin) | *.bin ||"
    QString defaultExt;    // e.g. "*.bin"
    QString initialName;   // e.g. "@oemb-*.sft"
    QString initialFolder; // the folder shown first; empty: the dialog's own choice
    bool mustExist = true;
};

class UserPrompts {
public:
    virtual ~UserPrompts() = default;

    // A message box with an OK button.
    virtual void ShowMessage(const Prompt& message) = 0;
    // A question; returns the button the user chose.
    virtual Answer Ask(const Prompt& question, Buttons buttons) = 0;

    // A progress window for a transfer, a format wait or a defragmentation.
    virtual std::unique_ptr<ProgressView> CreateProgressView() = 0;
    // The modal format wait: runs until the dialog's timer closes it. The default
    // drives the dialog's 500 ms timer with its clock; windows override it.
    virtual void RunFormatWait(FormatWait& dialog);

    virtual std::optional<QString> ChooseOpenFile(const OpenFileRequest& request) = 0;
    virtual std::optional<QString> ChooseFolder(const QString& title, const QString& startFolder) = 0;

    // Dialog 401 "COM Port Setting" on the transport's settings record; true
    // when the user pressed Connect (OK).
    virtual bool ShowSerialSettings(TtyInfo& settings) = 0;
    // Dialog 160 "USB Select": the index of the chosen device, or -1 for Offline.
    virtual int ChooseUsbDevice(const QStringList& devices, int current) = 0;

    virtual void SetWaitCursor(bool on) = 0;
    // The main frame's status bar: pane 0 text, port pane, activity icon (0 to 4).
    virtual void SetStatusText(const QString& text) = 0;
    virtual void ShowPortStatus(bool offline) = 0;
    virtual void SetLinkActivityIcon(int frame) = 0;
    // A line at the top of the message log.
    virtual void AddLogLine(const QString& line) = 0;
    // The same for a line that reports a failure: a log with priorities (the
    // journal) files it as an error, the window shows it as any line.
    virtual void AddFailureLogLine(const QString& line) { AddLogLine(line); }

    // Called while an engine waits for the line: a window repaints here without
    // taking user input; other implementations do nothing.
    virtual void ProcessPendingEvents() {}
};

} // namespace quendrel
