#pragma once
// CProgressDlg: how far a transfer, a format wait or a defragmentation has come.
// This is the dialog's logic (titles by kind, the position arithmetic, the
// self-closing format wait); its window is a ProgressView from the prompt seam.

#include "base/UserPrompts.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace quendrel {

class CancelRequest;
class Clock;
class ProgressView;
class UserPrompts;

class CProgressDlg final : public FormatWait {
public:
    enum Kind { kDownload = 0, kUpload = 1, kFormatWait = 2, kDefragment = 3 };
    static constexpr int kFormatWaitSeconds = 12;
    static constexpr int kFormatWaitTimerMs = FormatWait::kTimerMs;

    CProgressDlg(UserPrompts& prompts, Clock& clock, int kind, std::int64_t base, std::int64_t total,
                 const QString& name);
    ~CProgressDlg();
    CProgressDlg(const CProgressDlg&) = delete;
    CProgressDlg& operator=(const CProgressDlg&) = delete;

    // Opens the window: title and label by kind, position 0. Its Cancel button
    // shows only where the work can be stopped (OfferCancel before Open).
    void Open();
    // Cancel makes this request (none: no button). A transfer or a
    // defragmentation can be cancelled; the format wait cannot.
    void OfferCancel(CancelRequest* cancel) { cancel_ = kind_ == kFormatWait ? nullptr : cancel; }
    // The work can no longer be stopped: the button goes.
    void WithdrawCancel();
    void Close();
    bool IsOpen() const override { return open_; }

    // position = value x 100 / (total - base), in integers. When total equals base
    // there is nothing to divide: the bar shows 100 % once a value is reported.
    void SetProgress(std::int64_t value);
    void SetTotal(std::int64_t total) { total_ = total; }
    // The whole transfer is done: 100 %, also when the total was 0.
    void Finish();
    // base = now, total = deadline = now + 12 seconds, label empty.
    void StartFormatWait();
    // The 500 ms timer of the format wait: moves the bar, closes at the deadline.
    void OnTimer() override;

    int Kind() const { return kind_; }
    std::int64_t Base() const { return base_; }
    std::int64_t Total() const { return total_; }
    int Position() const { return position_; }
    const QString& Label() const { return label_; }
    QString Title() const override;
    Clock& GetClock() const override { return clock_; }

    // The position SetProgress gives, for callers that only need the arithmetic.
    static int PercentOf(std::int64_t value, std::int64_t base, std::int64_t total);

private:
    UserPrompts& prompts_;
    Clock& clock_;
    int kind_;
    std::int64_t base_;
    std::int64_t total_;
    QString label_;
    std::int64_t deadline_ = 0;
    int position_ = 0;
    bool open_ = false;
    CancelRequest* cancel_ = nullptr;
    std::unique_ptr<ProgressView> view_;
};

} // namespace quendrel
