#pragma once
// The prompt seam as the main frame offers it to every operation: status
// texts, the port pane, the activity icon and log lines go to the frame's own
// bars and message log; everything that opens a dialog goes to the dialog side
// (GuiPrompts in the program, a scripted implementation in tests), which also
// hears about the frame's texts. While an engine waits, the window repaints
// without taking user input.

#include "base/UserPrompts.h"

#include <QObject>
#include <QPointer>

namespace quendrel::gui {

// What the frame shows of the seam's calls.
class FrameSurface {
public:
    virtual ~FrameSurface() = default;
    virtual void ShowStatusText(const QString& text) = 0;
    virtual void ShowPortStatus(int offline) = 0;
    virtual void ShowLinkActivity(int frame) = 0;
    virtual void ShowLogLine(const QString& line) = 0;
};

class FramePrompts final : public UserPrompts {
public:
    explicit FramePrompts(UserPrompts& dialogs) : dialogs_(dialogs) {}

    // The frame, once it exists; context is its QObject, through which calls
    // from another thread are handed to the window's thread.
    void Attach(QObject* context, FrameSurface* surface);
    void Detach();
    UserPrompts& Dialogs() const { return dialogs_; }

    void ShowMessage(const Prompt& message) override { dialogs_.ShowMessage(message); }
    Answer Ask(const Prompt& question, Buttons buttons) override { return dialogs_.Ask(question, buttons); }
    std::unique_ptr<ProgressView> CreateProgressView() override { return dialogs_.CreateProgressView(); }
    void RunFormatWait(FormatWait& dialog) override { dialogs_.RunFormatWait(dialog); }
    std::optional<QString> ChooseOpenFile(const OpenFileRequest& request) override
    {
        return dialogs_.ChooseOpenFile(request);
    }
    std::optional<QString> ChooseFolder(const QString& title, const QString& startFolder) override
    {
        return dialogs_.ChooseFolder(title, startFolder);
    }
    bool ShowSerialSettings(TtyInfo& settings) override { return dialogs_.ShowSerialSettings(settings); }
    int ChooseUsbDevice(const QStringList& devices, int current) override
    {
        return dialogs_.ChooseUsbDevice(devices, current);
    }
    void SetWaitCursor(bool on) override { dialogs_.SetWaitCursor(on); }

    void SetStatusText(const QString& text) override;
    void ShowPortStatus(bool offline) override;
    void SetLinkActivityIcon(int frame) override;
    void AddLogLine(const QString& line) override;
    void ProcessPendingEvents() override;

    // True while pending events run from inside an engine's wait: a timer that
    // would start terminal work of its own (the daemon's tick) skips that turn.
    bool InsideEngineWait() const { return waitDepth_ > 0; }

private:
    // Runs show on the window's thread: at once there, queued from elsewhere.
    template <typename F> void OnWindow(F&& show);

    UserPrompts& dialogs_;
    QPointer<QObject> context_;
    FrameSurface* surface_ = nullptr;
    int waitDepth_ = 0;
};

} // namespace quendrel::gui
