/*
 * Builds one yes-or-no question from the paths and the side they are on, and reports the answer;
 * deleting is left to the caller.
 */
#include "ops/remote/DeleteQuestion.h"

#include "base/UserPrompts.h"

namespace quendrel {

bool ConfirmDelete(UserPrompts& prompts, const QStringList& paths, DeleteSide side)
{
    // Nothing to delete counts as not confirmed, and no box appears.
    if (paths.isEmpty())
        return false;
    const QString where = side == DeleteSide::Pc ? QStringLiteral("the PC") : QStringLiteral("the terminal");
    // A long mark list names its first files only, so the box fits the screen.
    constexpr qsizetype kNamesShown = 10;
    // With 13 paths this keeps ten names, and the line "and 3 more" follows.
    QStringList names = paths.mid(0, kNamesShown);
    if (paths.size() > kNamesShown)
        names << QStringLiteral("and %1 more").arg(paths.size() - kNamesShown);
    // Names and place go in through a single arg call, so a "%2" inside a file name is not
    // replaced in turn.
    const QString question =
        paths.size() == 1
            ? QStringLiteral("Delete %1 from %2?\r\nA deleted file cannot be brought back.").arg(paths.front(), where)
            : QStringLiteral("Delete the %1 marked files from %2?\r\n%3\r\nA deleted file cannot be brought back.")
                  .arg(paths.size())
                  .arg(where, names.join(QStringLiteral("\r\n")));
    return prompts.Ask({0, question, MessageIcon::Question, true}, Buttons::YesNo) == Answer::Yes;
}

} // namespace quendrel
