/*
 * Collects the state of several cradles from their threads and shows it either as one redrawn line
 * each or as plain messages. SetState, SetProgress and Say change a row under the mutex; on a live
 * console only Redraw writes, and off one only Say does. The mutex thus guards the stream as well
 * as the rows.
 */
#include "cli/CradleBoard.h"

#include "ops/transfer/TerminalNames.h"

#include <sys/ioctl.h>
#include <unistd.h>

namespace quendrel::cli {

namespace {
int ConsoleWidth()
{
    winsize size{};
    if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    return 80;
}
} // namespace

CradleBoard::CradleBoard(QTextStream& err, bool live) : err_(err), live_(live) {}

int CradleBoard::Add(const QString& port)
{
    std::lock_guard lock(mutex_);
    rows_.push_back({port, QStringLiteral("waiting"), {}, -1});
    return static_cast<int>(rows_.size()) - 1;
}

void CradleBoard::SetState(int row, const QString& state)
{
    std::lock_guard lock(mutex_);
    rows_[static_cast<std::size_t>(row)].state = VisibleText(state);
}

void CradleBoard::SetProgress(int row, const QString& file, int percent)
{
    std::lock_guard lock(mutex_);
    Row& r = rows_[static_cast<std::size_t>(row)];
    r.file = VisibleText(file);
    r.percent = percent;
}

void CradleBoard::Say(int row, const QString& text)
{
    std::lock_guard lock(mutex_);
    Row& r = rows_[static_cast<std::size_t>(row)];
    const QString shown = VisibleText(QString(text)
                                          .replace(QStringLiteral("\r\n"), QStringLiteral(" "))
                                          .replace(QLatin1Char('\n'), QLatin1Char(' ')));
    if (live_) {
        // On a console the message takes the place of the state until the next SetState or Say.
        r.state = shown;
        return;
    }
    // Off a console each line names its cradle, so the lines of several
    // cradles can be told apart however they interleave.
    err_ << r.port << ": " << shown << '\n';
    err_.flush();
}

QString CradleBoard::LineOf(const Row& row, int width) const
{
    QString line = row.port + QStringLiteral("  ") + row.state;
    if (row.percent >= 0)
        line += QStringLiteral("  %1 %2%").arg(row.file).arg(row.percent);
    // A line that reached the last column would wrap and break the redraw.
    return line.left(std::max(width - 1, 1));
}

void CradleBoard::Redraw()
{
    if (!live_)
        return;
    std::lock_guard lock(mutex_);
    const int width = ConsoleWidth();
    // Each drawing leaves the cursor below the last row, so with 3 rows it goes up 3 lines to the
    // first. The count must match what was drawn, so rows have to be added before the first
    // Redraw.
    if (drawn_)
        err_ << "\x1b[" << rows_.size() << 'A';
    for (const Row& r : rows_)
        err_ << '\r' << LineOf(r, width) << "\x1b[K\n";
    err_.flush();
    drawn_ = true;
}

void CradleBoard::Finish()
{
    Redraw();
}

} // namespace quendrel::cli
