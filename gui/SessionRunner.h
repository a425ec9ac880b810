#pragma once
// The window's way to the terminal: every operation that talks over the link
// is started here as a job on the link session, and its outcome comes back to
// the window's thread as the job's done callback. While a job runs the runner
// is busy: the commands that talk to the terminal are disabled, and Start
// refuses another job rather than queueing it (no user input is held back and
// replayed later).
//
// A job receives the session and must not touch a widget: it reads what it
// needs before it starts (captured by value) and hands its results to done,
// which runs on the window's thread once the job has ended.

#include <QObject>
#include <QString>

#include <functional>

namespace quendrel {
class LinkSession;
}

namespace quendrel::gui {

class SessionRunner : public QObject {
    Q_OBJECT
public:
    using Job = std::function<void(LinkSession& session)>;
    using Done = std::function<void()>;

    explicit SessionRunner(LinkSession& session, QObject* parent = nullptr);
    ~SessionRunner() override;

    // Starts job with the status text what shown while it runs; done follows on
    // the window's thread. False, and nothing started, while another job runs.
    bool Start(const QString& what, Job job, Done done = {});
    bool Busy() const { return busy_; }
    // What the running job is doing (its status text); empty when idle.
    QString Activity() const { return activity_; }

signals:
    // The runner became busy or idle: the window refreshes its commands.
    void busyChanged(bool busy);

private:
    LinkSession& session_;
    bool busy_ = false;
    QString activity_;
};

} // namespace quendrel::gui
