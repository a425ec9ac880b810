#include "cli/CradlePrompts.h"

#include "cli/CradleBoard.h"
#include "link/TtyInfo.h"

namespace quendrel::cli {

namespace {

// The bar of one cradle: the file under way and its percentage in its row.
class CradleProgressView : public ProgressView {
public:
    CradleProgressView(CradleBoard& board, int row) : board_(board), row_(row) {}
    void Show(const QString&, const QString& label) override
    {
        label_ = label;
        board_.SetProgress(row_, label_, 0);
    }
    void SetLabel(const QString& label) override { label_ = label; }
    void SetPosition(int percent) override { board_.SetProgress(row_, label_, percent); }
    void Close() override {}

private:
    CradleBoard& board_;
    const int row_;
    QString label_;
};

} // namespace

CradlePrompts::CradlePrompts(CradleBoard& board, int row, std::optional<bool> answerAll, bool quiet)
    : board_(board), row_(row), answerAll_(answerAll), quiet_(quiet)
{
}

void CradlePrompts::ShowMessage(const Prompt& message)
{
    if (quiet_ && (message.icon == MessageIcon::None || message.icon == MessageIcon::Information))
        return;
    board_.Say(row_, message.text);
}

Answer CradlePrompts::Ask(const Prompt& question, Buttons buttons)
{
    const bool yes = answerAll_.value_or(false);
    board_.Say(row_, question.text + (yes          ? QStringLiteral(" [answered yes]")
                                      : answerAll_ ? QStringLiteral(" [answered no]")
                                                   : QStringLiteral(" [answered no; use --yes or --no]")));
    switch (buttons) {
    case Buttons::Ok:
        return Answer::Ok;
    case Buttons::OkCancel:
        return yes ? Answer::Ok : Answer::Cancel;
    case Buttons::YesNo:
    case Buttons::YesNoCancel:
        break;
    }
    return yes ? Answer::Yes : Answer::No;
}

std::unique_ptr<ProgressView> CradlePrompts::CreateProgressView()
{
    return std::make_unique<CradleProgressView>(board_, row_);
}

bool CradlePrompts::ShowSerialSettings(TtyInfo& settings)
{
    // The port settings are the command line's, as on the console.
    settings.acceptedWord = 1;
    return true;
}

void CradlePrompts::SetStatusText(const QString& text)
{
    board_.SetState(row_, text);
}

void CradlePrompts::AddLogLine(const QString& line)
{
    board_.Say(row_, line);
}

} // namespace quendrel::cli
