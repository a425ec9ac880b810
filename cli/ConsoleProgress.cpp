/*
 * Draws one transfer's progress line on a stream and redraws it in place. Show resets the state
 * and draws at once; SetLabel and SetAmount only store, and SetPosition brings the stored values
 * to the screen at a limited rate. Draw measures the console, works out the average rate and lets
 * Layout choose the fullest form that fits. Close draws the last state and ends the line.
 */
#include "cli/ConsoleProgress.h"

#include "ops/transfer/TerminalNames.h"

#include <algorithm>
#include <cmath>
#include <sys/ioctl.h>
#include <unistd.h>

namespace quendrel::cli {

namespace {

// Redraws come at most this often: a fast transfer reports every block.
constexpr qint64 kRedrawMs = 200;
constexpr int kDefaultWidth = 80;
constexpr int kNarrowestBar = 10;

// 1536 gives "1.5 KiB"; MiB is the largest unit, so bigger sizes just show more digits.
QString Bytes(std::int64_t n)
{
    if (n < 1024)
        return QStringLiteral("%1 B").arg(n);
    if (n < 1024 * 1024)
        return QStringLiteral("%1 KiB").arg(static_cast<double>(n) / 1024, 0, 'f', 1);
    return QStringLiteral("%1 MiB").arg(static_cast<double>(n) / (1024 * 1024), 0, 'f', 1);
}

QString Duration(double seconds)
{
    // Rounding comes before the split, so 59.6 seconds give "1:00", and 3725 give "1:02:05".
    const auto s = static_cast<qint64>(std::llround(seconds));
    if (s >= 3600)
        return QStringLiteral("%1:%2:%3")
            .arg(s / 3600)
            .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
            .arg(s % 60, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

ConsoleProgressView::ConsoleProgressView(QTextStream& err, bool draw) : err_(err), draw_(draw) {}

ConsoleProgressView::~ConsoleProgressView()
{
    Close();
}

void ConsoleProgressView::Show(const QString& title, const QString& label)
{
    title_ = VisibleText(title);
    label_ = VisibleText(label);
    shown_ = true;
    percent_ = 0;
    // A negative total makes Layout leave out the amount, the rate and the time left until
    // SetAmount supplies them.
    done_ = total_ = -1;
    started_.start();
    lastDraw_.invalidate();
    Draw(true);
}

void ConsoleProgressView::SetLabel(const QString& label)
{
    label_ = VisibleText(label);
}

void ConsoleProgressView::SetAmount(std::int64_t done, std::int64_t total)
{
    done_ = done;
    total_ = total;
}

void ConsoleProgressView::SetPosition(int percent)
{
    const bool changed = percent != percent_;
    percent_ = percent;
    // The step to 100 is drawn regardless of the redraw interval, since no later call may come to
    // show it.
    Draw(changed && percent == 100);
}

void ConsoleProgressView::Close()
{
    if (shown_ && draw_) {
        // The last state stays on its own line, the one line the transfer leaves.
        Draw(true);
        err_ << '\n';
        err_.flush();
    }
    shown_ = false;
}

int ConsoleProgressView::ConsoleWidth()
{
    winsize size{};
    if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    return kDefaultWidth;
}

QString ConsoleProgressView::Layout(int width, const QString& title, const QString& label, int percent,
                                    std::int64_t done, std::int64_t total, double bytesPerSecond)
{
    const int room = std::max(width - 1, 1);
    const QString pct = QStringLiteral("%1%").arg(percent, 3);
    QString amount;
    if (total >= 0)
        amount = QStringLiteral("%1 / %2").arg(Bytes(std::max<std::int64_t>(done, 0)), Bytes(total));
    QString speed;
    if (bytesPerSecond > 0 && total >= 0) {
        speed = QStringLiteral("%1/s").arg(Bytes(static_cast<std::int64_t>(bytesPerSecond)));
        // With 1 MiB of 3 MiB done at 256 KiB/s, 2 MiB remain and the line says "0:08 left".
        const double left = static_cast<double>(std::max<std::int64_t>(total - done, 0)) / bytesPerSecond;
        speed += QStringLiteral("  %1 left").arg(Duration(left));
    }
    QString name = label.isEmpty() ? title : title + QLatin1Char(' ') + label;
    // Ordered from the widest to the narrowest form.
    const auto tail = [&](bool withSpeed) {
        QString t = pct;
        if (!amount.isEmpty())
            t += QStringLiteral("  ") + amount;
        if (withSpeed && !speed.isEmpty())
            t += QStringLiteral("  ") + speed;
        return t;
    };
    const auto withBar = [&](const QString& head, const QString& end, int barWidth) {
        // The clamp keeps both string lengths from going negative; 50 percent of a bar 30 wide
        // fills 15.
        const int filled = barWidth * std::clamp(percent, 0, 100) / 100;
        return (head.isEmpty() ? QString() : head + QLatin1Char(' ')) + QLatin1Char('[') +
               QString(filled, QLatin1Char('#')) + QString(barWidth - filled, QLatin1Char('.')) + QStringLiteral("] ") +
               end;
    };
    for (const bool withSpeed : {true, false}) {
        QString end = tail(withSpeed);
        for (const QString& head : {name, title, QString()}) {
            // The zero-width bar measures everything around it. With room 39 and 21 fixed
            // characters the bar gets 18; with room 29 it would get 8, below kNarrowestBar, so a
            // shorter head is tried.
            const int fixed = static_cast<int>(withBar(head, end, 0).size());
            const int bar = std::min(30, room - fixed);
            if (bar >= kNarrowestBar)
                return withBar(head, end, bar);
        }
        // The rate and time left outrank the bar: they are dropped only when this text alone is
        // too wide.
        if (end.size() <= room)
            return end;
    }
    return pct.left(room);
}

void ConsoleProgressView::Draw(bool force)
{
    if (!draw_ || !shown_)
        return;
    if (!force && lastDraw_.isValid() && lastDraw_.elapsed() < kRedrawMs)
        return;
    lastDraw_.start();
    const double seconds = static_cast<double>(started_.elapsed()) / 1000.0;
    // The rate is the average since Show; the first half second gives none, as so short a span
    // would make it jump.
    const double rate = seconds > 0.5 && done_ > 0 ? static_cast<double>(done_) / seconds : 0.0;
    const QString line = Layout(ConsoleWidth(), title_, label_, percent_, done_, total_, rate);
    // Back to the line's start and clear it: after a resize to fewer columns
    // the old, longer line would otherwise show its end.
    err_ << '\r' << line << "\x1b[K";
    err_.flush();
}

} // namespace quendrel::cli
