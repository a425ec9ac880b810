#pragma once
// The window's side of the user-prompt seam: message boxes, questions, the
// progress window, the modal format wait, file and folder dialogs, the two
// port forms and the wait cursor. Status texts, the port pane, the activity
// icon and log lines belong to the main frame (FramePrompts routes them there).

#include "base/UserPrompts.h"

#include <QPointer>
#include <QWidget>
#include <functional>

namespace quendrel::gui {

class ProgressWindow;
class SimulatorPort;

class GuiPrompts : public UserPrompts {
public:
    // simulator: offered as one more port of the COM Port Setting list (may be null).
    explicit GuiPrompts(SimulatorPort* simulator = nullptr);
    ~GuiPrompts() override;

    // The window the dialogs belong to (the main frame once it exists).
    void SetParentWindow(QWidget* parent) { parent_ = parent; }
    // Told when the user picks the simulated terminal in COM Port Setting and it runs.
    void OnSimulatorChosen(std::function<void()> chosen) { simulatorChosen_ = std::move(chosen); }

    void ShowMessage(const Prompt& message) override;
    Answer Ask(const Prompt& question, Buttons buttons) override;
    std::unique_ptr<ProgressView> CreateProgressView() override;
    // Runs the format wait's 500 ms timer on an event loop while the dialog is
    // shown modal; it ends when the dialog closes itself.
    void RunFormatWait(FormatWait& dialog) override;
    std::optional<QString> ChooseOpenFile(const OpenFileRequest& request) override;
    std::optional<QString> ChooseFolder(const QString& title, const QString& startFolder) override;
    bool ShowSerialSettings(TtyInfo& settings) override;
    int ChooseUsbDevice(const QStringList& devices, int current) override;
    void SetWaitCursor(bool on) override;
    void SetStatusText(const QString&) override {}
    void ShowPortStatus(bool) override {}
    void SetLinkActivityIcon(int) override {}
    void AddLogLine(const QString&) override {}

    // The filter of the program's file dialogs ("Font File (*.sft) | *.sft ||")
    // in Qt's form ("Font File (*.sft)").
    static QString QtFilter(const QString& programFilter);
    // A message's text as a box shows it: CR LF pairs become line breaks.
    static QString BoxText(const QString& text);

private:
    // The window a dialog belongs to: the modal dialog open now, else the parent window.
    QWidget* Owner() const;

    QPointer<QWidget> parent_;
    SimulatorPort* simulator_;
    std::function<void()> simulatorChosen_;
    // The progress window last opened: the format wait makes it modal.
    QPointer<ProgressWindow> lastProgress_;
    int waitCursorDepth_ = 0;
};

} // namespace quendrel::gui
