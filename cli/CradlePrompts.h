#pragma once
// The user-prompt seam of one cradle among several served at once: no
// question is asked (--yes or --no answer it, No without them, so prompts of
// several cradles never interleave), and what the operations show goes to
// that cradle's row of the board.

#include "base/UserPrompts.h"

#include <optional>

namespace quendrel::cli {

class CradleBoard;

class CradlePrompts : public UserPrompts {
public:
    CradlePrompts(CradleBoard& board, int row, std::optional<bool> answerAll, bool quiet);

    void ShowMessage(const Prompt& message) override;
    Answer Ask(const Prompt& question, Buttons buttons) override;
    std::unique_ptr<ProgressView> CreateProgressView() override;
    std::optional<QString> ChooseOpenFile(const OpenFileRequest&) override { return std::nullopt; }
    std::optional<QString> ChooseFolder(const QString&, const QString&) override { return std::nullopt; }
    bool ShowSerialSettings(TtyInfo& settings) override;
    int ChooseUsbDevice(const QStringList&, int) override { return -1; }
    void SetWaitCursor(bool) override {}
    void SetStatusText(const QString& text) override;
    void ShowPortStatus(bool) override {}
    void SetLinkActivityIcon(int) override {}
    void AddLogLine(const QString& line) override;

private:
    CradleBoard& board_;
    const int row_;
    const std::optional<bool> answerAll_;
    const bool quiet_;
};

} // namespace quendrel::cli
