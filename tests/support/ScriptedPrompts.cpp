/*
 * Plays the user in tests: a prompt is first recorded as an event, then answered from what the
 * test scripted beforehand, and the query methods later filter a copy of those events. Progress
 * views write into the same record through a reference to their owner. One mutex guards the
 * events, the activity frames and the taking of queued answers. Record locks that mutex itself, so
 * it is called before a method takes the lock, never under it.
 */
#include "support/ScriptedPrompts.h"

#include "link/ProgressDialog.h"
#include "link/SerialCom.h"

#include <gtest/gtest.h>

#include <utility>

namespace quendrel::test {

namespace {

class RecordingProgressView : public ProgressView {
public:
    // The view keeps only a reference, so the prompts object must outlive it.
    explicit RecordingProgressView(ScriptedPrompts& owner) : owner_(owner) {}
    void Show(const QString& title, const QString& label) override
    {
        owner_.Record(ScriptedPrompts::Kind::ProgressShow, 0, title + QLatin1Char('|') + label);
    }
    void SetLabel(const QString& label) override { owner_.Record(ScriptedPrompts::Kind::ProgressLabel, 0, label); }
    // The position is recorded before a scripted cancel fires. With cancelAtPercent at 50,
    // positions 40, 55, 60 press cancel once, at 55; the reset to -1 disarms it for later
    // positions and for other views of this owner.
    void SetPosition(int percent) override
    {
        owner_.Record(ScriptedPrompts::Kind::ProgressPosition, percent, {});
        const int at = owner_.cancelAtPercent.load();
        if (cancel_ && at >= 0 && percent >= at) {
            owner_.cancelAtPercent = -1;
            ++owner_.cancelsPressed;
            // Emptying the member before the call lets the callback offer or withdraw a cancel
            // without destroying the function that is running.
            std::exchange(cancel_, {})();
        }
    }
    void Close() override { owner_.Record(ScriptedPrompts::Kind::ProgressClose, 0, {}); }
    void OfferCancel(std::function<void()> cancel) override
    {
        // Counts only the step from no cancel to one: replacing a pending callback adds nothing,
        // while an offer after a withdrawal or a press counts again.
        if (cancel && !cancel_)
            ++owner_.cancelsOffered;
        cancel_ = std::move(cancel);
    }

private:
    ScriptedPrompts& owner_;
    std::function<void()> cancel_;
};

} // namespace

void ScriptedPrompts::Record(Kind kind, int id, const QString& text)
{
    std::lock_guard lock(mutex_);
    events_.push_back({kind, id, text});
}

void ScriptedPrompts::ShowMessage(const Prompt& message)
{
    Record(Kind::Message, message.id, message.text);
}

// Queued answers go first, one per question; then the standing answer, which is not used up; with
// neither, the test fails.
Answer ScriptedPrompts::Ask(const Prompt& question, Buttons buttons)
{
    Record(Kind::Question, question.id, question.text);
    std::lock_guard lock(mutex_);
    if (!answers.empty()) {
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    if (answerEveryQuestion)
        return *answerEveryQuestion;
    // GoogleTest's failures are thread-safe: the session thread may ask. The
    // refusing answer keeps the failed test from going on to change files.
    ADD_FAILURE() << "unscripted question " << question.id << ": \"" << question.text.toStdString() << '"';
    return SafeAnswer(buttons);
}

std::unique_ptr<ProgressView> ScriptedPrompts::CreateProgressView()
{
    return std::make_unique<RecordingProgressView>(*this);
}

void ScriptedPrompts::RunFormatWait(FormatWait& dialog)
{
    Record(Kind::FormatWait, 0, dialog.Title());
    UserPrompts::RunFormatWait(dialog);
}

std::optional<QString> ScriptedPrompts::ChooseOpenFile(const OpenFileRequest& request)
{
    Record(Kind::FileChoice, 0, request.filter);
    std::lock_guard lock(mutex_);
    // Kept even when no choice is scripted, so a test can inspect the request either way.
    lastFileRequest = request;
    if (fileChoices.empty())
        return std::nullopt;
    auto f = fileChoices.front();
    fileChoices.pop_front();
    return f;
}

// An empty queue returns nullopt, without the test failure that Ask raises. The start folder is
// ignored here; FolderPrompts keeps it.
std::optional<QString> ScriptedPrompts::ChooseFolder(const QString& title, const QString&)
{
    Record(Kind::FolderChoice, 0, title);
    std::lock_guard lock(mutex_);
    if (folderChoices.empty())
        return std::nullopt;
    auto f = folderChoices.front();
    folderChoices.pop_front();
    return f;
}

bool ScriptedPrompts::ShowSerialSettings(TtyInfo& settings)
{
    Record(Kind::SerialDialog, 0, {});
    // With nothing scripted the dialog counts as accepted.
    bool accept = true;
    {
        // The inner scope releases the mutex before serialDialogEdit runs, so the edit may itself
        // use methods that lock.
        std::lock_guard lock(mutex_);
        if (!serialDialogAnswers.empty()) {
            accept = serialDialogAnswers.front();
            serialDialogAnswers.pop_front();
        }
    }
    // Connect leaves the record's accepted word behind, as the real dialog does;
    // a scripted edit may still change it.
    if (accept)
        settings.acceptedWord = 1;
    if (accept && serialDialogEdit)
        serialDialogEdit(settings);
    return accept;
}

// The event's id holds the number of devices, its text their names joined by semicolons. Without a
// scripted choice the current one stays.
int ScriptedPrompts::ChooseUsbDevice(const QStringList& devices, int current)
{
    Record(Kind::UsbDialog, static_cast<int>(devices.size()), devices.join(QLatin1Char(';')));
    std::lock_guard lock(mutex_);
    if (usbChoices.empty())
        return current;
    const int c = usbChoices.front();
    usbChoices.pop_front();
    return c;
}

void ScriptedPrompts::SetWaitCursor(bool on)
{
    Record(Kind::Cursor, on ? 1 : 0, {});
}
void ScriptedPrompts::SetStatusText(const QString& text)
{
    Record(Kind::Status, 0, text);
}
void ScriptedPrompts::ShowPortStatus(bool offline)
{
    Record(Kind::PortStatus, offline ? 1 : 0, {});
}

void ScriptedPrompts::SetLinkActivityIcon(int frame)
{
    // Frames come several times per write: kept apart from the dialogue.
    std::lock_guard lock(mutex_);
    activityFrames_.push_back(frame);
}

void ScriptedPrompts::AddLogLine(const QString& line)
{
    Record(Kind::Log, 0, line);
}

// Returns a copy made under the lock, so callers can walk it while another thread goes on
// recording.
std::vector<ScriptedPrompts::Event> ScriptedPrompts::Events() const
{
    std::lock_guard lock(mutex_);
    return events_;
}

std::vector<ScriptedPrompts::Event> ScriptedPrompts::EventsOf(Kind kind) const
{
    std::vector<Event> out;
    for (const Event& e : Events())
        if (e.kind == kind)
            out.push_back(e);
    return out;
}

std::vector<int> ScriptedPrompts::MessageIds() const
{
    std::vector<int> ids;
    for (const Event& e : EventsOf(Kind::Message))
        ids.push_back(e.id);
    return ids;
}

std::vector<int> ScriptedPrompts::QuestionIds() const
{
    std::vector<int> ids;
    for (const Event& e : EventsOf(Kind::Question))
        ids.push_back(e.id);
    return ids;
}

// Stays empty for SoakPrompts, whose AddLogLine keeps the lines in its own list instead of
// recording them.
QStringList ScriptedPrompts::LogLines() const
{
    QStringList lines;
    for (const Event& e : EventsOf(Kind::Log))
        lines << e.text;
    return lines;
}

QStringList ScriptedPrompts::StatusTexts() const
{
    QStringList lines;
    for (const Event& e : EventsOf(Kind::Status))
        lines << e.text;
    return lines;
}

QStringList ScriptedPrompts::MessageTexts() const
{
    QStringList lines;
    for (const Event& e : EventsOf(Kind::Message))
        lines << e.text;
    return lines;
}

std::vector<int> ScriptedPrompts::ProgressPositions() const
{
    std::vector<int> p;
    for (const Event& e : EventsOf(Kind::ProgressPosition))
        p.push_back(e.id);
    return p;
}

std::vector<int> ScriptedPrompts::ActivityFrames() const
{
    std::lock_guard lock(mutex_);
    return activityFrames_;
}

// The kind must be checked because other events use the id for other numbers: a progress position
// of 40 must not pass for message 40.
bool ScriptedPrompts::Saw(int messageId) const
{
    for (const Event& e : Events())
        if ((e.kind == Kind::Message || e.kind == Kind::Question) && e.id == messageId)
            return true;
    return false;
}

// Forgets only what was recorded. Scripted answers and cancel counters stay, which the
// stuck-terminal soak needs: it sets answerEveryQuestion before Measure calls this.
void ScriptedPrompts::Clear()
{
    std::lock_guard lock(mutex_);
    events_.clear();
    activityFrames_.clear();
}

} // namespace quendrel::test
