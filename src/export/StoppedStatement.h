#pragma once

#include <functional>

class ExportRunObserver;

// A file's body run under the run's stop: a statement that the stop ("Cancelar" or the end of
// the process) cancelled in flight, or whose connection the stop gave up when the server did
// not answer the cancellation, ends the run as the stop, with the file left unfinished and
// never put in place; any other failure goes on as it is.
namespace StoppedStatement {

void runBody(ExportRunObserver &observer, const std::function<void()> &body);

} // namespace StoppedStatement
