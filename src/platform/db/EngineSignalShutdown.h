#pragma once

// On SIGINT and SIGTERM the database client library shuts down every attachment of the process
// and leaves the process running, with connections that answer "connection shutdown". A program
// that ends itself on those signals, through its normal end path that closes its connections,
// declines that shutdown for as long as it handles them. The library may put its own signal
// handlers back over the program's when it attaches a database; a signal it then catches is
// passed on to onDeclinedSignal, so that the program still learns of it.
class EngineSignalShutdown
{
public:
    static void setDeclined(bool declined, void (*onDeclinedSignal)() = nullptr);
};
