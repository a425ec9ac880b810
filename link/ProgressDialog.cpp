#include "link/ProgressDialog.h"

#include "base/CancelRequest.h"

#include "base/Clock.h"
#include "base/Platform.h"
#include "base/UserPrompts.h"
#include "res/Strings.h"

#include <algorithm>

namespace quendrel {

namespace {
// "..." and a separator followed by the name's last part. A download names
// the PC file it sends, written with this platform's separator; an upload names
// the terminal's file, whose paths always use a backslash.
QString LabelFor(int kind, const QString& name)
{
    if (name.isEmpty())
        return {};
    const qsizetype cut = std::max(name.lastIndexOf(QLatin1Char('\\')), name.lastIndexOf(QLatin1Char('/')));
    const QChar separator = kind == CProgressDlg::kDownload ? platform::PathSeparator() : QLatin1Char('\\');
    return QStringLiteral("...") + separator + name.mid(cut + 1);
}
} // namespace

CProgressDlg::CProgressDlg(UserPrompts& prompts, Clock& clock, int kind, std::int64_t base, std::int64_t total,
                           const QString& name)
    : prompts_(prompts), clock_(clock), kind_(kind), base_(base), total_(total), label_(LabelFor(kind, name))
{
}

CProgressDlg::~CProgressDlg()
{
    Close();
}

QString CProgressDlg::Title() const
{
    switch (kind_) {
    case kDownload:
        return Str(msg::kDownloadTitle);
    case kUpload:
        return Str(msg::kUploadTitle);
    case kFormatWait:
        return Str(msg::kFormatTitle);
    case kDefragment:
        return Str(msg::kDefragTitle);
    default:
        return QStringLiteral("Process");
    }
}

void CProgressDlg::Open()
{
    if (!view_)
        view_ = prompts_.CreateProgressView();
    // Only the download shows its label; the upload keeps the control's text, and
    // the format wait and defragmentation empty it.
    QString shownLabel;
    if (kind_ == kDownload || kind_ == kUpload)
        shownLabel = label_;
    open_ = true;
    if (view_) {
        view_->Show(Title(), shownLabel);
        if (cancel_)
            view_->OfferCancel([cancel = cancel_] { cancel->Request(); });
    }
    SetProgress(0);
}

void CProgressDlg::WithdrawCancel()
{
    if (!cancel_)
        return;
    cancel_ = nullptr;
    if (open_ && view_)
        view_->OfferCancel({});
}

void CProgressDlg::Close()
{
    if (!open_)
        return;
    open_ = false;
    if (view_)
        view_->Close();
}

int CProgressDlg::PercentOf(std::int64_t value, std::int64_t base, std::int64_t total)
{
    const std::int64_t span = total - base;
    if (span <= 0)
        return value > 0 ? 100 : 0;
    // The value counts from base, which is why OnTimer subtracts base_ first. Division truncates:
    // 5 of 12 seconds give 500 / 12 = 41. Values outside the span are held at 0 or 100.
    return static_cast<int>(std::clamp<std::int64_t>(value * 100 / span, 0, 100));
}

void CProgressDlg::SetProgress(std::int64_t value)
{
    position_ = PercentOf(value, base_, total_);
    if (open_ && view_) {
        if (kind_ == kDownload || kind_ == kUpload)
            view_->SetAmount(value, total_ - base_);
        view_->SetPosition(position_);
    }
}

void CProgressDlg::Finish()
{
    position_ = 100;
    if (open_ && view_) {
        if (kind_ == kDownload || kind_ == kUpload)
            view_->SetAmount(total_ - base_, total_ - base_);
        view_->SetPosition(position_);
    }
}

void CProgressDlg::StartFormatWait()
{
    base_ = clock_.Now();
    total_ = deadline_ = base_ + kFormatWaitSeconds;
    label_.clear();
}

void CProgressDlg::OnTimer()
{
    const std::int64_t now = clock_.Now();
    if (now < deadline_)
        SetProgress(now - base_);
    else
        Close();
}

} // namespace quendrel
