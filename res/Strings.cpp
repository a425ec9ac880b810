#include "res/Strings.h"

#include "res/StringTableEnglish.h"

#include <QByteArray>
#include <QCoreApplication>

#include <algorithm>
#include <map>

namespace quendrel {

namespace {

const std::map<int, const char*>& Table()
{
    static const std::map<int, const char*> table = [] {
        std::map<int, const char*> t;
        // With a duplicate id the first entry wins, because emplace leaves an existing key alone.
        for (int i = 0; i < kEnglishStringCount; ++i)
            t.emplace(kEnglishStrings[i].id, kEnglishStrings[i].text);
        return t;
    }();
    return table;
}

} // namespace

QString EnglishText(int id)
{
    const auto& t = Table();
    const auto it = t.find(id);
    return it == t.end() ? QString() : QString::fromUtf8(it->second);
}

const std::vector<int>& StringIds()
{
    static const std::vector<int> ids = [] {
        std::vector<int> v;
        // The map iterates by ascending key, which gives the ids their order without a sort.
        for (const auto& [id, text] : Table())
            v.push_back(id);
        return v;
    }();
    return ids;
}

QString Str(int id)
{
    const QByteArray key = QByteArray::number(id);
    // With no translation for the id, Qt hands back the id itself.
    QString translated = QCoreApplication::translate(nullptr, key.constData());
    if (!translated.isEmpty() && translated != QLatin1String(key))
        return translated;
    const QString english = EnglishText(id);
    // An entry whose English text is empty is treated like an unknown id: 500 would show as
    // "#500".
    return english.isEmpty() ? QStringLiteral("#%1").arg(id) : english;
}

QString CommandPrompt(int commandId)
{
    // Without a line break the section is the whole text.
    return Str(commandId).section(QLatin1Char('\n'), 0, 0);
}

QString CommandTooltip(int commandId)
{
    const QString text = Str(commandId);
    const qsizetype brk = text.indexOf(QLatin1Char('\n'));
    return brk < 0 ? QString() : text.mid(brk + 1);
}

QString StrF(int id, std::initializer_list<FormatArg> args)
{
    return FormatText(Str(id), args);
}

Prompt Msg(int id, MessageIcon icon)
{
    return Prompt{id, Str(id), icon};
}

Prompt MsgF(int id, std::initializer_list<FormatArg> args, MessageIcon icon)
{
    return Prompt{id, StrF(id, args), icon};
}

Prompt WithCause(Prompt prompt, const QString& cause)
{
    if (!cause.isEmpty())
        prompt.text += QStringLiteral("\r\n") + cause;
    return prompt;
}

} // namespace quendrel
