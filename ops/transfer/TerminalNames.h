#pragma once
// Names that come from the terminal (its listings, its paths) are outside
// input: before one becomes part of a PC path it must be a plain file name that
// stays inside the chosen PC folder.

#include <QString>

#include <optional>

namespace quendrel {

// A text from the terminal (or one that holds such a text) as it may be shown:
// every control character (C0, DEL and C1) as \xNN, so a hostile name cannot
// steer the console or window that shows it (set a title, clear the screen).
// With keepLineBreaks the program's own line breaks ("\n", "\r\n") stay.
QString VisibleText(const QString& text, bool keepLineBreaks = false);

// The text after the last backslash of a terminal path (terminal paths always
// use "\"), or the whole text when it holds none.
QString TerminalFileNamePart(const QString& terminalPath);

// Empty when name may be used as a file name inside a PC folder; otherwise the
// reason it is refused (an empty name, "." or "..", a path separator, a drive
// colon, a control character).
QString UnsafeNameReason(const QString& name);

// folder joined with name by this platform's separator, or nothing when the
// name is refused; reason receives the refusal as a message for the user.
std::optional<QString> PcPathInFolder(const QString& folder, const QString& name, QString* reason = nullptr);

} // namespace quendrel
