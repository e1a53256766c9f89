#pragma once

#include <QString>

#include <functional>

class ExportRunObserver;

// How a run shows a write that waits for a record another user holds: the wait's text in the
// run's status label while it lasts, the screen kept live meanwhile, and the run's stop (its
// "Cancelar" or the end of the process) ending the wait as it ends the run between files.
namespace ExportRunWait {

std::function<void(const QString &text)> show(ExportRunObserver &observer);
// Throws ExportRunStopped once a stop was asked.
std::function<void()> keepWaiting(ExportRunObserver &observer);

} // namespace ExportRunWait
