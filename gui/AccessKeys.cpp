/*
 * Hands out menu access keys in two passes: the keys already marked are collected first, then each
 * unmarked text gets a free character. Keys are compared in upper case, so "e" and "E" count as
 * one.
 */
#include "gui/AccessKeys.h"

#include <QSet>

namespace quendrel::gui {

namespace {

// ASCII only, so an accented letter is passed over.
bool Markable(QChar c)
{
    return c.unicode() < 0x80 && c.isLetterOrNumber();
}

// The index of the first character of text that may carry a key and is not
// taken yet, or -1.
qsizetype FirstFree(const QString& text, const QSet<QChar>& taken)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (Markable(text[i]) && !taken.contains(text[i].toUpper()))
            return i;
    }
    return -1;
}

} // namespace

QChar AccessKeyOf(const QString& text)
{
    // Stops one short of the end, so a trailing "&" marks nothing. "A&&B&c" skips the pair and
    // gives C.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] == QLatin1Char('&')) {
            ++i; // "&&" is a literal ampersand
            continue;
        }
        return text[i + 1].toUpper();
    }
    return {};
}

QStringList WithAccessKeys(const QStringList& texts, const QStringList& english)
{
    QSet<QChar> taken;
    // Done before any key is assigned, so an early unmarked text cannot take the key a later one
    // marks.
    for (const QString& text : texts) {
        if (const QChar key = AccessKeyOf(text); !key.isNull())
            taken.insert(key);
    }
    QStringList marked;
    for (qsizetype n = 0; n < texts.size(); ++n) {
        QString text = texts[n];
        if (AccessKeyOf(text).isNull()) {
            if (const qsizetype at = FirstFree(text, taken); at >= 0) {
                taken.insert(text[at].toUpper());
                // After "File" has taken F, "Fit" becomes "F&it".
                text.insert(at, QLatin1Char('&'));
            } else if (n < english.size()) {
                const QString& other = english[n];
                if (const qsizetype from = FirstFree(other, taken); from >= 0) {
                    const QChar key = other[from].toUpper();
                    taken.insert(key);
                    text += QStringLiteral("(&") + key + QLatin1Char(')');
                }
            }
        }
        // With no free character in either text, it goes out unmarked, so indexes still match
        // texts.
        marked << text;
    }
    return marked;
}

} // namespace quendrel::gui
