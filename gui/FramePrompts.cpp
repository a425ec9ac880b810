#include "gui/FramePrompts.h"

#include <QCoreApplication>
#include <QThread>

namespace quendrel::gui {

void FramePrompts::Attach(QObject* context, FrameSurface* surface)
{
    context_ = context;
    surface_ = surface;
}

void FramePrompts::Detach()
{
    context_ = nullptr;
    surface_ = nullptr;
}

template <typename F> void FramePrompts::OnWindow(F&& show)
{
    if (!context_ || !surface_)
        return;
    if (QThread::currentThread() == context_->thread()) {
        show(*surface_);
        return;
    }
    // The transport's reader or a worker thread: the window is touched only on
    // its own thread, and only while it still exists.
    QPointer<QObject> context = context_;
    FrameSurface* surface = surface_;
    QMetaObject::invokeMethod(
        context_.data(),
        [context, surface, show = std::forward<F>(show)]() mutable {
            if (context)
                show(*surface);
        },
        Qt::QueuedConnection);
}

void FramePrompts::SetStatusText(const QString& text)
{
    OnWindow([text](FrameSurface& s) { s.ShowStatusText(text); });
    dialogs_.SetStatusText(text);
}

void FramePrompts::ShowPortStatus(bool offline)
{
    OnWindow([offline](FrameSurface& s) { s.ShowPortStatus(offline ? 1 : 0); });
    dialogs_.ShowPortStatus(offline);
}

void FramePrompts::SetLinkActivityIcon(int frame)
{
    OnWindow([frame](FrameSurface& s) { s.ShowLinkActivity(frame); });
    dialogs_.SetLinkActivityIcon(frame);
}

void FramePrompts::AddLogLine(const QString& line)
{
    OnWindow([line](FrameSurface& s) { s.ShowLogLine(line); });
    dialogs_.AddLogLine(line);
}

void FramePrompts::ProcessPendingEvents()
{
    // Paint and timer events run; clicks and keys wait until the operation ends.
    if (QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread()) {
        ++waitDepth_;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        --waitDepth_;
    }
}

} // namespace quendrel::gui
