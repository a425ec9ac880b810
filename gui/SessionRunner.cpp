/*
 * Runs one job at a time, inside Start and on the caller's thread.
 */
#include "gui/SessionRunner.h"

#include "ops/LinkSession.h"

namespace quendrel::gui {

SessionRunner::SessionRunner(LinkSession& session, QObject* parent) : QObject(parent), session_(session) {}

SessionRunner::~SessionRunner() = default;

bool SessionRunner::Start(const QString& what, Job job, Done done)
{
    if (busy_)
        return false;
    busy_ = true;
    activity_ = what;
    emit busyChanged(true);
    job(session_);
    // Idle again before done is called, so done can start the next job.
    busy_ = false;
    activity_.clear();
    emit busyChanged(false);
    if (done)
        done();
    return true;
}

} // namespace quendrel::gui
