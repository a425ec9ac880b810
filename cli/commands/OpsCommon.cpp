#include "cli/commands/OpsCommon.h"

#include "cli/CliSession.h"
#include "cli/CommandRegistry.h"
#include "ops/LinkSession.h"
#include "ops/transfer/TerminalNames.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace quendrel::cli::ops {

bool PrepareTerminal(CliSession& s)
{
    const QString error = s.PrepareConnection();
    if (error.isEmpty())
        return true;
    s.prompts.ShowMessage({0, QStringLiteral("quendrel-cli: %1").arg(error), MessageIcon::Error});
    return false;
}

bool ConnectTerminal(CliSession& s)
{
    // A command-line run has no earlier connection: every command makes its own.
    return PrepareTerminal(s) && s.session.ConnectLink(0) != 0;
}

QString TerminalPathArg(const QString& arg)
{
    // "A.TXT" becomes C:\Data\A.TXT; "D:\A.TXT" has a backslash and passes unchanged.
    return arg.contains(QLatin1Char('\\')) ? arg : QStringLiteral("C:\\Data\\") + arg;
}

QStringList Operands(const QStringList& args)
{
    QStringList operands = args;
    operands.removeOne(QStringLiteral("--"));
    return operands;
}

int UsageError(CliSession& s, const QString& command, const QString& text)
{
    s.prompts.ShowMessage({0, UsageErrorText(command, text), MessageIcon::Error});
    return kExitUsage;
}

void PrintJson(CliSession& s, const QJsonValue& value)
{
    const QJsonDocument document = value.isArray() ? QJsonDocument(value.toArray()) : QJsonDocument(value.toObject());
    s.out << document.toJson(QJsonDocument::Indented);
}

void PrintJsonLine(CliSession& s, const QJsonObject& object)
{
    s.out << QJsonDocument(object).toJson(QJsonDocument::Compact) << '\n';
    // A reader of JSON lines acts on each line as it comes.
    s.out.flush();
}

void AddTerminalName(QJsonObject& object, const QString& name)
{
    object.insert(QStringLiteral("name"), name);
    object.insert(QStringLiteral("displayName"), VisibleText(name));
}

} // namespace quendrel::cli::ops
