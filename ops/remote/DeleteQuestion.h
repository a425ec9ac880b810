#pragma once
// The question before files are deleted, in the PC tree and the terminal tree
// alike: it names the file (or the count of marked files) and where they are,
// since one key press would otherwise take them for good.

#include <QStringList>

namespace quendrel {

class UserPrompts;

enum class DeleteSide { Pc, Terminal };

// True only when the user answered Yes; No is the default answer.
bool ConfirmDelete(UserPrompts& prompts, const QStringList& paths, DeleteSide side);

} // namespace quendrel
