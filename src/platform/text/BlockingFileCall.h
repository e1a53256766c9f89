#pragma once

#include <functional>

// A file-system call that may block for as long as a busy disk takes (a flush to disk, the
// rename that puts a file in place): made on the application's thread of a program with
// windows, it runs on a thread of its own while that thread keeps handling its events, so that
// the window repaints and takes "Cancelar" and its close button meanwhile. Elsewhere (a driver, a
// worker thread) it runs at once. What the call throws is thrown again to the caller; an event
// handler that throws (the end of the program) leaves only once the call has ended, as the call
// works on the caller's data.
class BlockingFileCall
{
public:
    static void run(const std::function<void()> &call);
};
