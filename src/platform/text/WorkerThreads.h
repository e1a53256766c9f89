#pragma once

// What the threads that run blocking calls beside the window's thread share.
namespace WorkerThreads {

// Whether the caller is the window's thread of a program with windows, which must keep
// handling its events. A program without windows (a driver, a benchmark) has nothing to keep
// alive: its calls run on its own thread and cost no hand-over.
bool onApplicationThread();

// The program's termination signals are taken by a watcher of their own, never by a worker
// thread: a signal handled there would end the system call it waits in.
void blockTerminationSignals();

} // namespace WorkerThreads
