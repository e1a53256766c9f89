#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

// Waiting for the modal windows a screen opens, bounded: a window that never opens, or one that
// nobody closes, fails the test with a message that says what was awaited, and every modal
// window left open is closed, so that the test's own event loop returns instead of hanging.
namespace ModalWindows {

// Runs action on the first modal window that matches once it is the active one. It looks every
// 10 ms, so it also finds a window that opens after another one closed. After WaitBound, or at the
// end of the test if that comes first, the test fails naming what and the modal windows are
// closed.
void whenOpened(const QString &what, std::function<bool(QWidget &)> matches,
                std::function<void(QWidget &)> action);

template<typename T>
void whenOpened(const QString &what, std::function<void(T &)> action)
{
    whenOpened(
            what, [](QWidget &window) { return qobject_cast<T *>(&window) != nullptr; },
            [action = std::move(action)](QWidget &window) { action(*qobject_cast<T *>(&window)); });
}

// The same for a dialog whose action must close it: one left open fails the test and is closed.
void whenShown(const QString &what, std::function<void(QDialog &)> action);

// Closes every modal window that is open, the innermost first; their descriptions.
QStringList closeAll();

// For the whole test run: at the end of each test every wait still looking fails it and every
// modal window left open is closed; during a test, a modal window that stays the active one for
// three times WaitBound with nobody closing it is closed and fails the test.
void installGuard();

} // namespace ModalWindows
