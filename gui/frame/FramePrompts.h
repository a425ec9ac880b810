#pragma once
// The prompt seam as the main frame offers it to every operation: status
// texts, the port pane, the activity icon and log lines go to the frame's own
// bars and message log; everything that opens a dialog goes to the dialog side
// (GuiPrompts in the program, a scripted implementation in tests), which also
// hears about the frame's texts.
//
// The operations run on the session thread; every call is handed to the
// window's thread in the order it was made (WindowCalls). What only shows
// something (texts, the icon, progress windows and their bars) is queued and
// the session goes on at once; what waits for the user (messages, questions,
// file, folder and port choices, the format wait) blocks the session until it
// is answered, never the window. Called on the window's thread, everything
// runs at once.

#include "base/UserPrompts.h"

#include <atomic>
#include <functional>

namespace quendrel::gui {

class WindowCalls;

// What the frame shows of the seam's calls.
class FrameSurface {
public:
    virtual ~FrameSurface() = default;
    virtual void ShowStatusText(const QString& text) = 0;
    // The port pane: offline, or the text naming what is open.
    virtual void ShowPortPane(int offline, const QString& text) = 0;
    virtual void ShowLinkActivity(int frame) = 0;
    virtual void ShowLogLine(const QString& line) = 0;
    // A message the work shows, as it opens.
    virtual void NoteMessage(const QString& text) { (void)text; }
};

class FramePrompts final : public UserPrompts {
public:
    FramePrompts(UserPrompts& dialogs, WindowCalls& calls) : dialogs_(dialogs), calls_(calls) {}

    // The frame, once it exists (on the window's thread).
    void Attach(FrameSurface* surface) { surface_ = surface; }
    void Detach() { surface_ = nullptr; }
    UserPrompts& Dialogs() const { return dialogs_; }
    // What the port pane names once a port is open, asked on the thread that
    // reports it (the session's, which owns the link and its device).
    void SetPortText(std::function<QString()> text) { portText_ = std::move(text); }
    // The window is closing once the work in progress ends: from now on
    // nothing more is shown or asked. A message becomes a log line, a
    // question gets the answer that changes nothing (SafeAnswer), a choice
    // none, and the format wait runs without its window.
    void EndDialogue() { dialogueEnded_ = true; }

    void ShowMessage(const Prompt& message) override;
    Answer Ask(const Prompt& question, Buttons buttons) override;
    std::unique_ptr<ProgressView> CreateProgressView() override;
    void RunFormatWait(FormatWait& dialog) override;
    std::optional<QString> ChooseOpenFile(const OpenFileRequest& request) override;
    std::optional<QString> ChooseFolder(const QString& title, const QString& startFolder) override;
    bool ShowSerialSettings(TtyInfo& settings) override;
    int ChooseUsbDevice(const QStringList& devices, int current) override;
    void SetWaitCursor(bool on) override;

    void SetStatusText(const QString& text) override;
    void ShowPortStatus(bool offline) override;
    void SetLinkActivityIcon(int frame) override;
    void AddLogLine(const QString& line) override;
    // Nothing on the session thread: the window's thread is free and paints by
    // itself. Work that still waits on the window's thread lets it repaint.
    void ProcessPendingEvents() override;

private:
    UserPrompts& dialogs_;
    WindowCalls& calls_;
    // Read and written on the window's thread only.
    FrameSurface* surface_ = nullptr;
    std::function<QString()> portText_;
    std::atomic<bool> dialogueEnded_{false};
};

} // namespace quendrel::gui
