#pragma once

// On SIGINT and SIGTERM the database client library shuts down every attachment of the process
// and leaves the process running, with connections that answer "connection shutdown". A program
// that ends itself on those signals, through its normal end path that closes its connections,
// declines that shutdown for as long as it handles them. The library keeps calling the handler
// it found in place when it installs its own, so the program still learns of the signal there.
class EngineSignalShutdown
{
public:
    static void setDeclined(bool declined);
};
