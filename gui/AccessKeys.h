#pragma once
// Access keys for menu titles that come without one: Alt and the underlined
// letter open the menu, as on every desktop.

#include <QStringList>

namespace quendrel::gui {

// The texts of one menu level, each with an access key unique on that level.
// A text that marks one ("E&xit") keeps it; the others take their first letter
// not yet taken. A text with no free Latin letter or digit (a Chinese title)
// takes the first free letter of its English text, in brackets after it, as
// Chinese programs write it ("文件(&F)"). english may be shorter than texts.
QStringList WithAccessKeys(const QStringList& texts, const QStringList& english);

// The letter a text marks as its access key (upper case), or a null QChar.
QChar AccessKeyOf(const QString& text);

} // namespace quendrel::gui
