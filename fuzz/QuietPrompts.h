/*
 * Lets code that needs UserPrompts run with no user and no screen: output is dropped and no call
 * waits. Neither class holds state, so an answer depends only on the arguments and a run can be
 * repeated.
 */
#pragma once
// The user-prompt seam for the fuzz targets: shows nothing, answers every
// question with its first button and every choice with a cancel.

#include "base/UserPrompts.h"

namespace quendrel::fuzz {

class QuietProgressView final : public ProgressView {
public:
    void Show(const QString&, const QString&) override {}
    void SetLabel(const QString&) override {}
    void SetPosition(int) override {}
    void Close() override {}
};

class QuietPrompts final : public UserPrompts {
public:
    void ShowMessage(const Prompt&) override {}
    // A YesNo question gets Yes and any other button set Ok, so callers go on along the confirmed
    // path.
    Answer Ask(const Prompt&, Buttons buttons) override { return buttons == Buttons::YesNo ? Answer::Yes : Answer::Ok; }
    // Each call makes a new view that the caller owns.
    std::unique_ptr<ProgressView> CreateProgressView() override { return std::make_unique<QuietProgressView>(); }
    std::optional<QString> ChooseOpenFile(const OpenFileRequest&) override { return std::nullopt; }
    std::optional<QString> ChooseFolder(const QString&, const QString&) override { return std::nullopt; }
    bool ShowSerialSettings(TtyInfo&) override { return false; }
    // Not 0, which would be a valid index into the list.
    int ChooseUsbDevice(const QStringList&, int) override { return -1; }
    void SetWaitCursor(bool) override {}
    void SetStatusText(const QString&) override {}
    void ShowPortStatus(bool) override {}
    void SetLinkActivityIcon(int) override {}
    void AddLogLine(const QString&) override {}
};

} // namespace quendrel::fuzz
