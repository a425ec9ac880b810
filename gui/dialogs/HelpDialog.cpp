/*
 * Builds one HTML page, from two fixed sections and a table made from the program's menu, and
 * shows it in a text browser. TopicRow names each row's anchor after the command's number, and
 * ScrollToTopic looks for that same number as text, so both must keep writing it alike. The
 * constructor loads the page, so a dialog can be scrolled as soon as it exists. ShowTopic does the
 * whole round: build, scroll, then run the dialog until it is closed.
 */
#include "gui/dialogs/HelpDialog.h"

#include "base/ProgramIdentity.h"
#include "gui/CommandIds.h"
#include "gui/WindowLook.h"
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
    // The & that marks a shortcut key goes before the escaping: &File becomes File, whereas
    // escaped first it would be &amp;File and end as amp;File.
    for (const QString& part : path + QStringList{MenuText(menuId, commandId)})
        parts << QString(part).remove(QLatin1Char('&')).toHtmlEscaped();
    // The last arg takes two strings at once, so a %3 inside a menu text stays as it is.
    return QStringLiteral("<tr><td><a name=\"%1\"></a><b>%2</b></td><td>%3</td></tr>")
        .arg(commandId)
        .arg(parts.join(QStringLiteral(" &gt; ")), CommandPrompt(commandId).toHtmlEscaped());
}

} // namespace

HelpDialog::HelpDialog(QWidget* parent) : QDialog(parent), browser_(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("HelpDialog"));
    SetDialogFrame(*this);
    setWindowTitle(CommandPrompt(kCmdHelpTopics));
    browser_->setHtml(Page());
    // Close has the reject role, so the box reports it through rejected.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(browser_);
    layout->addWidget(buttons);
    resize(620, 480);
}

QString HelpDialog::ConnectingTopic()
{
    return QStringLiteral(
        "<h3><a name=\"connect\"></a>Connecting a cradle</h3>"
        "<p>Put the terminal in its cradle and connect the cradle to the PC.</p>"
        "<ul>"
        "<li><b>Serial cradle:</b> choose Setup &gt; Select Connect Port &gt; Serial port, then Setup &gt; "
        "Setting. In COM Port Setting pick the device the cradle is plugged into (/dev/ttyS0 is COM1; a "
        "USB-serial adapter is /dev/ttyUSB0 or /dev/ttyACM0) and the speed the terminal is set to, then "
        "Connect.</li>"
        "<li><b>USB cradle:</b> choose Setup &gt; Select Connect Port &gt; USB. The cradle shows up as a "
        "USB-serial device (/dev/ttyUSB* or /dev/ttyACM*); with more than one, the program asks which.</li>"
        "</ul>"
        "<p>The status bar names the port once a terminal answers. When the port cannot be opened for lack "
        "of permission, your user needs the group <b>dialout</b>: run <tt>sudo adduser $USER dialout</tt> "
        "and log in again (the package's udev rule also gives the user at the desk access).</p>"
        "<p>The port choice and its settings are kept for the next start.</p>");
}

QString HelpDialog::SimulatorTopic()
{
    // The option and the port-list entry are typed out here, so renaming either means editing this
    // text too.
    return QStringLiteral(
        "<h3><a name=\"simulator\"></a>The simulated terminal</h3>"
        "<p>Every command can be tried without a cradle: start the program with <tt>quendrel "
        "--simulator</tt>, or choose &quot;Simulated terminal&quot; in the port list of Setup &gt; "
        "Setting. The program then talks to a simulated terminal inside it over a pseudo-terminal, "
        "exactly as it does over a serial line. Its disks C: and D: live in a temporary folder "
        "of this run.</p>"
        "<p>Chosen in COM Port Setting, the simulated terminal is remembered as the port for the next "
        "start, like any other port.</p>");
}

QString HelpDialog::Page()
{
    QString html = QStringLiteral("<h2>%1 %2</h2>").arg(QLatin1String(kProgramName), VersionText());
    html += ConnectingTopic() + SimulatorTopic();
    html += QStringLiteral("<h3>Commands</h3>");
    html += QStringLiteral("<table cellspacing=\"4\">");
    // The popups open at this point, outermost first. An item two popups deep gets both titles in
    // its row, and EndPopup takes the inner one off again.
    QStringList path;
    for (const MenuEntry& e : MenuLayout(kProjectMenu)) {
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
    // Help Topics itself opens the page at its start, with how to connect.
    if (contextNumber == kCmdHelpTopics)
        return;
    // A number without a row leaves the page where it is.
    browser_->scrollToAnchor(QString::number(contextNumber));
}

void HelpDialog::ShowTopic(int contextNumber, QWidget* parent)
{
    HelpDialog dialog(parent);
    dialog.ScrollToTopic(contextNumber);
    // exec returns only after the dialog closes, so the scrolling has to come first.
    dialog.exec();
}

} // namespace quendrel::gui
