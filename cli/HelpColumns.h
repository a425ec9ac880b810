#pragma once
// The two columns of the programs' help: a name and its text, the text
// wrapped at word ends so that no line is wider than a console's 80 columns.

#include <QString>

namespace quendrel::cli {

constexpr int kHelpWidth = 80;

// "  --port DEVICE       serial connection on DEVICE\n": head (with its
// indent), then text from column on, wrapped under itself. A head that
// reaches the column puts the text on the next line; "\n" in text starts a
// new line of it.
QString HelpEntry(const QString& head, const QString& text, int column, int width = kHelpWidth);

} // namespace quendrel::cli
