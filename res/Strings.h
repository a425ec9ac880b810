#pragma once
// The string table: every text the program shows, by id, in the interface
// language. English is built in and is the fallback for any id a translation
// lacks; the other languages are Qt translation files with the numeric id as
// the message id (id-based translation).

#include "base/PrintfFormat.h"
#include "base/UserPrompts.h"
#include "res/MessageIds.h"

#include <QString>

#include <initializer_list>
#include <utility>
#include <vector>

namespace quendrel {

// The English text of an id exactly as the program's resources hold it, or an
// empty string for an id the table does not have.
QString EnglishText(int id);
// Every id of the table, ascending.
const std::vector<int>& StringIds();

// The text of an id in the interface language (English where no translation is
// loaded or the translation lacks the id); "#id" for an unknown id, so a missing
// text shows up instead of vanishing.
QString Str(int id);

// A command's entry holds its status-bar prompt and, after a line break, the
// tooltip of its toolbar button ("Receive data file from Terminal\nReceive").
// The prompt is the text before the break, the tooltip the text after it (empty
// for a command without one).
QString CommandPrompt(int commandId);
QString CommandTooltip(int commandId);

// The text formatted with printf-style arguments.
QString StrF(int id, std::initializer_list<FormatArg> args);

// A message or question prompt from a table text.
Prompt Msg(int id, MessageIcon icon = MessageIcon::None);
Prompt MsgF(int id, std::initializer_list<FormatArg> args, MessageIcon icon = MessageIcon::None);

// The program's own text first and then, on a line of its own, what went
// wrong (nothing is added for an empty cause). The id stays the table's.
Prompt WithCause(Prompt prompt, const QString& cause);

} // namespace quendrel
