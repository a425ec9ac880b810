#pragma once
// News of background work for the desktop. While the window is away (hidden
// behind the tray icon, minimized, or in project mode, which does not show
// the log), what ended there would be seen by nobody: a daemon pass that
// moved a file, a Send, a Receive or a Defragment is then told to the desktop
// in one notification, with the lines the work logged or showed. A pass that
// moved nothing stays quiet.

#include <QString>
#include <QStringList>

#include <functional>

class QSystemTrayIcon;

namespace quendrel::gui {

class WorkNews {
public:
    // Shows one notification; the program's own goes through the tray icon
    // where there is one, else the freedesktop notification service.
    using Notifier = std::function<void(const QString& title, const QString& text)>;
    explicit WorkNews(Notifier notify) : notify_(std::move(notify)) {}

    // A window job began under this title; only the jobs the desktop hears of
    // (newsworthy) collect what they say.
    void JobBegins(const QString& title, bool newsworthy);
    // A log line or a message of the work under way.
    void Heard(const QString& line);
    // The job ended; away: whether the window is away now. A job that said
    // nothing (Receive's listing before its dialog) is no news.
    void JobEnded(bool away);
    // A daemon pass ended with these log lines.
    void PassEnded(const QString& title, const QStringList& lines, bool movedSomething, bool away);

    int Sent() const { return sent_; }

    // The lines of a notification, in the order they came, the last few only.
    static QString Body(const QStringList& lines);
    static constexpr int kMaxLines = 5;

private:
    void Notify(const QString& title, const QStringList& lines);

    Notifier notify_;
    bool collecting_ = false;
    QString title_;
    QStringList lines_;
    int sent_ = 0;
};

// The desktop's way: a balloon of the tray icon while it is shown, else a
// call to org.freedesktop.Notifications on the session bus (nothing when
// there is no bus).
WorkNews::Notifier DesktopNotifier(QSystemTrayIcon* tray);

} // namespace quendrel::gui
