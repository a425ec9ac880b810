#include "cli/HelpColumns.h"

#include <QStringList>

namespace quendrel::cli {

QString HelpEntry(const QString& head, const QString& text, int column, int width)
{
    const QString indent(column, QLatin1Char(' '));
    QString out = head;
    QString line;
    if (head.size() + 2 > column) {
        out += QLatin1Char('\n');
        line = indent;
    } else {
        line = head.leftJustified(column);
        out.clear();
    }
    const qsizetype room = width - column;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        qsizetype used = 0;
        for (const QString& word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // A word longer than the room stands alone on its line rather than being cut.
            if (used > 0 && used + 1 + word.size() > room) {
                out += line + QLatin1Char('\n');
                line = indent;
                used = 0;
            }
            if (used > 0) {
                line += QLatin1Char(' ');
                ++used;
            }
            line += word;
            used += word.size();
        }
        out += line + QLatin1Char('\n');
        line = indent;
    }
    return out;
}

} // namespace quendrel::cli
