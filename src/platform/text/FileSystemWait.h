#pragma once

#include <functional>

// A file-system call that may wait long (a commit that makes a file durable on a busy disk),
// made from the application's thread: it runs on a thread of its own while the calling thread
// keeps handling window events, so that the window repaints and takes "Cancelar" meanwhile. Made
// on any other thread, or with no application that shows windows, it runs at once.
namespace FileSystemWait {

void run(const std::function<void()> &call);

} // namespace FileSystemWait
