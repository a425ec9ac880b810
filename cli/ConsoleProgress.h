#pragma once
// The progress of a transfer on a console: one line on standard error, drawn
// again in place, that says the bytes done of the total, the rate and the
// time left, fits the console's width (measured at each redraw, so it follows
// a resize) and is left behind as one line when the transfer ends. Off a
// terminal, and with --quiet, nothing is drawn.

#include "base/UserPrompts.h"

#include <QElapsedTimer>
#include <QString>
#include <QTextStream>

#include <cstdint>

namespace quendrel::cli {

class ConsoleProgressView : public ProgressView {
public:
    ConsoleProgressView(QTextStream& err, bool draw);
    ~ConsoleProgressView() override;
    void Show(const QString& title, const QString& label) override;
    void SetLabel(const QString& label) override;
    void SetAmount(std::int64_t done, std::int64_t total) override;
    void SetPosition(int percent) override;
    void Close() override;

    // The line for a console of width columns, at most width - 1 characters
    // long (a line that reaches the last column wraps on many consoles). What
    // does not fit goes first: the bar shrinks, then the label and the title
    // go, then the rate and the time left.
    static QString Layout(int width, const QString& title, const QString& label, int percent, std::int64_t done,
                          std::int64_t total, double bytesPerSecond);

private:
    void Draw(bool force);
    static int ConsoleWidth();

    QTextStream& err_;
    bool draw_;
    bool shown_ = false;
    int percent_ = 0;
    std::int64_t done_ = -1, total_ = -1;
    QString title_, label_;
    QElapsedTimer started_, lastDraw_;
};

} // namespace quendrel::cli
