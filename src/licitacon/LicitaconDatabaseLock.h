#pragma once

#include "platform/db/RowLock.h"

class Connection;

// Held by a LicitaCon run that marks what it sent, from before its first file until its marks
// are committed, so that a second such run on the same database, into any folder and from any
// workstation, is refused before it writes anything: otherwise each would send, or leave out,
// what the other marks meanwhile. The lock is one the database engine holds on the row of the
// program's own lock table (LicitaconLockTable), in a transaction of its own that changes
// nothing; the engine drops it when the run ends in any way, also when the program dies. Only
// these runs touch that row, so anyone editing the accounting data neither refuses a run nor
// waits for one.
class LicitaconDatabaseLock
{
public:
    // Raises InOutError with the refusal when another run holds the lock, or when the lock
    // table is missing and cannot be made (LicitaconLockTable::ensure).
    explicit LicitaconDatabaseLock(Connection &connection);

    static QString refusal();

private:
    RowLock m_lock;
};
