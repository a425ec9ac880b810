#include "gui/frame/FramePrompts.h"

#include "gui/frame/WindowCalls.h"

#include <QCoreApplication>

namespace quendrel::gui {

namespace {

// A progress window driven from the session thread: the window itself is made,
// shown, moved on and closed on the window's thread, each step queued behind
// the calls before it; the session never waits for a bar to move.
class QueuedProgressView final : public ProgressView {
public:
    QueuedProgressView(UserPrompts& dialogs, WindowCalls& calls) : calls_(calls), target_(std::make_shared<Target>())
    {
        calls_.Post([target = target_, &dialogs] { target->view = dialogs.CreateProgressView(); });
    }
    ~QueuedProgressView() override
    {
        // The window goes on its own thread too.
        calls_.Post([target = target_] { target->view.reset(); });
    }
    void Show(const QString& title, const QString& label) override
    {
        OnView([title, label](ProgressView& v) { v.Show(title, label); });
    }
    void SetLabel(const QString& label) override
    {
        OnView([label](ProgressView& v) { v.SetLabel(label); });
    }
    void SetPosition(int percent) override
    {
        OnView([percent](ProgressView& v) { v.SetPosition(percent); });
    }
    void Close() override
    {
        OnView([](ProgressView& v) { v.Close(); });
    }
    // The button calls cancel on the window's thread: it only sets the
    // session's atomic request, which the link reads between its waits.
    void OfferCancel(std::function<void()> cancel) override
    {
        OnView([cancel = std::move(cancel)](ProgressView& v) { v.OfferCancel(cancel); });
    }

private:
    struct Target {
        std::unique_ptr<ProgressView> view;
    };
    template <typename F> void OnView(F step)
    {
        calls_.Post([target = target_, step] {
            if (target->view)
                step(*target->view);
        });
    }

    WindowCalls& calls_;
    // Shared with the queued steps; its view is touched on the window's thread only.
    std::shared_ptr<Target> target_;
};

} // namespace

void FramePrompts::ShowMessage(const Prompt& message)
{
    if (dialogueEnded_) {
        AddLogLine(message.text);
        return;
    }
    calls_.RunAndWait([&] {
        if (surface_)
            surface_->NoteMessage(message.text);
        dialogs_.ShowMessage(message);
    });
}

Answer FramePrompts::Ask(const Prompt& question, Buttons buttons)
{
    if (dialogueEnded_)
        return SafeAnswer(buttons);
    return calls_.Call([&] { return dialogs_.Ask(question, buttons); }, SafeAnswer(buttons));
}

std::unique_ptr<ProgressView> FramePrompts::CreateProgressView()
{
    if (calls_.OnWindowThread())
        return dialogs_.CreateProgressView();
    return std::make_unique<QueuedProgressView>(dialogs_, calls_);
}

void FramePrompts::RunFormatWait(FormatWait& dialog)
{
    // The wait is the window's modal dialog; the session waits until it closed
    // itself. Without a window it is the dialog's timer run here to its end.
    if (dialogueEnded_ || !calls_.RunAndWait([&] { dialogs_.RunFormatWait(dialog); }))
        UserPrompts::RunFormatWait(dialog);
}

std::optional<QString> FramePrompts::ChooseOpenFile(const OpenFileRequest& request)
{
    if (dialogueEnded_)
        return std::nullopt;
    return calls_.Call([&] { return dialogs_.ChooseOpenFile(request); }, std::optional<QString>());
}

std::optional<QString> FramePrompts::ChooseFolder(const QString& title, const QString& startFolder)
{
    if (dialogueEnded_)
        return std::nullopt;
    return calls_.Call([&] { return dialogs_.ChooseFolder(title, startFolder); }, std::optional<QString>());
}

bool FramePrompts::ShowSerialSettings(TtyInfo& settings)
{
    // The record is the session's; it waits while the dialog edits it.
    if (dialogueEnded_)
        return false;
    return calls_.Call([&] { return dialogs_.ShowSerialSettings(settings); }, false);
}

int FramePrompts::ChooseUsbDevice(const QStringList& devices, int current)
{
    if (dialogueEnded_)
        return -1;
    return calls_.Call([&] { return dialogs_.ChooseUsbDevice(devices, current); }, -1);
}

void FramePrompts::SetWaitCursor(bool on)
{
    calls_.Post([this, on] { dialogs_.SetWaitCursor(on); });
}

void FramePrompts::SetStatusText(const QString& text)
{
    calls_.Post([this, text] {
        if (surface_)
            surface_->ShowStatusText(text);
        dialogs_.SetStatusText(text);
    });
}

void FramePrompts::ShowPortStatus(bool offline)
{
    const QString text = offline || !portText_ ? QString() : portText_();
    calls_.Post([this, offline, text] {
        if (surface_)
            surface_->ShowPortPane(offline ? 1 : 0, text);
        dialogs_.ShowPortStatus(offline);
    });
}

void FramePrompts::SetLinkActivityIcon(int frame)
{
    calls_.Post([this, frame] {
        if (surface_)
            surface_->ShowLinkActivity(frame);
        dialogs_.SetLinkActivityIcon(frame);
    });
}

void FramePrompts::AddLogLine(const QString& line)
{
    calls_.Post([this, line] {
        if (surface_)
            surface_->ShowLogLine(line);
        dialogs_.AddLogLine(line);
    });
}

void FramePrompts::ProcessPendingEvents()
{
    if (calls_.OnWindowThread())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace quendrel::gui
