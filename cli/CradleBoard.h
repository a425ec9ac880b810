#pragma once
// What several cradles served at once show on standard error: on a console
// one live line per cradle (its state, the file under way, the percentage),
// drawn again in place; elsewhere each cradle's messages as plain lines that
// name the cradle. The cradles' threads report here; the main thread draws.

#include <QString>
#include <QTextStream>

#include <mutex>
#include <vector>

namespace quendrel::cli {

class CradleBoard {
public:
    CradleBoard(QTextStream& err, bool live);

    // Before the threads start: one row per cradle; its index.
    int Add(const QString& port);

    void SetState(int row, const QString& state);
    void SetProgress(int row, const QString& file, int percent);
    // A message of the cradle: a plain line off a console, the row's state on one.
    void Say(int row, const QString& text);

    // The live lines again (main thread); nothing off a console.
    void Redraw();
    // The last state of every row stays on the console.
    void Finish();

private:
    struct Row {
        QString port, state, file;
        int percent = -1;
    };
    QString LineOf(const Row& row, int width) const;

    QTextStream& err_;
    const bool live_;
    std::mutex mutex_;
    std::vector<Row> rows_;
    bool drawn_ = false;
};

} // namespace quendrel::cli
