/*
 * Gathers what a window job says until it ends and passes it on if the window is away by then,
 * while a daemon pass brings its lines ready-made and leaves a job's collection untouched.
 */
#include "gui/frame/WorkNews.h"

#include "gui/GuiIcons.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QSystemTrayIcon>
#include <QVariantMap>

namespace quendrel::gui {

void WorkNews::JobBegins(const QString& title, bool newsworthy)
{
    collecting_ = newsworthy;
    title_ = title;
    lines_.clear();
}

void WorkNews::Heard(const QString& line)
{
    if (collecting_)
        lines_ << line;
}

void WorkNews::JobEnded(bool away)
{
    if (!collecting_)
        return;
    // Cleared first, so a second end without a new begin reports nothing.
    collecting_ = false;
    if (away && !lines_.isEmpty())
        Notify(title_, lines_);
    lines_.clear();
}

void WorkNews::PassEnded(const QString& title, const QStringList& lines, bool movedSomething, bool away)
{
    if (away && movedSomething && !lines.isEmpty())
        Notify(title, lines);
}

QString WorkNews::Body(const QStringList& lines)
{
    // Seven lines give max(0, 7 - 5) = 2, so the first two are dropped; three lines give -2,
    // raised to 0, and all stay.
    return lines.mid(std::max<qsizetype>(0, lines.size() - kMaxLines)).join(QLatin1Char('\n'));
}

void WorkNews::Notify(const QString& title, const QStringList& lines)
{
    // Counts even when no notifier is set.
    ++sent_;
    if (notify_)
        notify_(title, Body(lines));
}

WorkNews::Notifier DesktopNotifier(QSystemTrayIcon* tray)
{
    // The pointer is captured bare, so a non-null tray must outlive the returned notifier.
    return [tray](const QString& title, const QString& text) {
        if (tray && tray->isVisible() && QSystemTrayIcon::supportsMessages()) {
            tray->showMessage(title, text, ProgramIcon(), 10000);
            return;
        }
        // The freedesktop notification service (Desktop Notifications 1.2):
        // app name, no notice to replace, icon, summary, body, no actions,
        // the desktop entry as a hint, the server's own time-out.
        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
            QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
        // The argument types form the D-Bus signature: 0U must stay unsigned and -1 signed.
        call << QStringLiteral("Quendrel") << 0U << QStringLiteral("quendrel") << title << text << QStringList()
             << QVariantMap{{QStringLiteral("desktop-entry"), QStringLiteral("com.veldanor.Quendrel")}} << -1;
        QDBusConnection bus = QDBusConnection::sessionBus();
        // NoBlock returns without awaiting a reply, so a failed call goes unreported.
        if (bus.isConnected())
            bus.call(call, QDBus::NoBlock);
    };
}

} // namespace quendrel::gui
