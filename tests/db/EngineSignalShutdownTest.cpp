#include "FixtureDatabase.h"
#include "googletest.h"

#include "platform/db/EngineSignalShutdown.h"
#include "platform/db/Query.h"

#include <QThread>

#include <csignal>

namespace {

// Once attached, the client library handles SIGTERM by shutting down every connection of the
// process from a thread of its own. Declined, that shutdown does not happen.
TEST(EngineSignalShutdown, ADeclinedShutdownLeavesTheConnectionsWorking)
{
    FixtureDatabase database;
    Query(database.connection(), QStringLiteral("select 1 from RDB$DATABASE")).execute();
    EngineSignalShutdown::setDeclined(true);

    std::raise(SIGTERM);
    QThread::msleep(500);

    Query query(database.connection(), QStringLiteral("select 1 from RDB$DATABASE"));
    EXPECT_NO_THROW(query.execute());
    EngineSignalShutdown::setDeclined(false);
}

} // namespace
