#pragma once
// Driving the window's modal dialogs from a test: a dialog runs its own event
// loop, so the test's hand on it is a callback that runs once the dialog is
// open; and waiting, with the event loop turning, until the window is done.

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace quendrel::test {

// Runs act on the first visible top-level widget of type T as soon as one
// opens (looking every 10 ms, for up to timeoutMs); fails the test when none does.
template <typename T> void OnDialog(std::function<void(T&)> act, int timeoutMs = 20000)
{
    auto* timer = new QTimer;
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act, clock, timeoutMs] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<T*>(w); dialog && dialog->isVisible()) {
                timer->stop();
                timer->deleteLater();
                act(*dialog);
                return;
            }
        }
        if (clock->elapsed() > timeoutMs) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "no " << T::staticMetaObject.className() << " opened";
        }
    });
    timer->start();
}

// Turns the event loop until done() holds; false after timeoutMs.
inline bool RunUntil(const std::function<bool()>& done, int timeoutMs = 30000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

} // namespace quendrel::test
