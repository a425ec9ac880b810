/*
 * Builds a help page out of the project menu itself, one table row for each command, and shows it
 * in a modal dialog. Page walks the menu layout, and TopicRow turns each item into a row whose
 * anchor is the command's number. ScrollToTopic looks for that same number, so a context number
 * here is a command number.
 */
#include "gui/HelpDialog.h"

#include "base/ProgramIdentity.h"
#include "gui/CommandIds.h"
#include "res/ResourceTexts.h"
#include "res/Strings.h"

#include <QDialogButtonBox>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace quendrel::gui {

namespace {

// One line of the command list: the menu path and the command's own prompt.
QString TopicRow(int menuId, const QStringList& path, int commandId)
{
    QStringList parts;
    // The access-key mark goes before escaping, because escaped text has ampersands of its own:
    // "Fi&le" becomes "File".
    for (const QString& part : path + QStringList{MenuText(menuId, commandId)})
        parts << QString(part).remove(QLatin1Char('&')).toHtmlEscaped();
    // Path and prompt go in with one call, so a "%3" inside a menu title is not filled in with the
    // prompt.
    return QStringLiteral("<tr><td><a name=\"%1\"></a><b>%2</b></td><td>%3</td></tr>")
        .arg(commandId)
        .arg(parts.join(QStringLiteral(" &gt; ")), CommandPrompt(commandId).toHtmlEscaped());
}

} // namespace

HelpDialog::HelpDialog(QWidget* parent) : QDialog(parent), browser_(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("HelpDialog"));
    setWindowTitle(CommandPrompt(kCmdHelpTopics));
    browser_->setHtml(Page());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(browser_);
    layout->addWidget(buttons);
    resize(620, 480);
}

QString HelpDialog::Page()
{
    QString html = QStringLiteral("<h2>%1 %2</h2>").arg(QLatin1String(kProgramName), VersionText());
    html += QStringLiteral("<table cellspacing=\"4\">");
    QStringList path;
    for (const MenuEntry& e : MenuLayout(kProjectMenu)) {
        // path is a stack of the titles of the popups now open.
        if (e.kind == MenuEntry::Kind::Popup)
            path << MenuTitle(kProjectMenu, e.titleIndex);
        else if (e.kind == MenuEntry::Kind::EndPopup && !path.isEmpty())
            path.removeLast();
        else if (e.kind == MenuEntry::Kind::Item)
            html += TopicRow(kProjectMenu, path, e.commandId);
    }
    html += QStringLiteral("</table>");
    return html;
}

void HelpDialog::ScrollToTopic(int contextNumber)
{
    browser_->scrollToAnchor(QString::number(contextNumber));
}

void HelpDialog::ShowTopic(int contextNumber, QWidget* parent)
{
    HelpDialog dialog(parent);
    // exec returns only once the dialog is closed, so the scroll comes first.
    dialog.ScrollToTopic(contextNumber);
    dialog.exec();
}

} // namespace quendrel::gui
