#include "FixtureDatabase.h"
#include "LockedEntities.h"
#include "googletest.h"

#include "pad/CourtEntityCodeFill.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Query.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>

namespace {

// The fill's update, waiting in another process, and the rows its transaction changed so far.
const QString waitingUpdate
        = QStringLiteral("select r.MON$RECORD_UPDATES from MON$STATEMENTS s "
                         "join MON$TRANSACTIONS t on t.MON$TRANSACTION_ID = s.MON$TRANSACTION_ID "
                         "join MON$RECORD_STATS r on r.MON$STAT_ID = t.MON$STAT_ID "
                         "where s.MON$STATE = 1 and s.MON$ATTACHMENT_ID <> CURRENT_CONNECTION "
                         "and s.MON$SQL_TEXT starting with 'update TABEMPRESA set CODAUDESP'");

// The rows changed by the fill's transaction once its update waits; -1 when it never does.
qint64 updatesOnceTheFillWaits(Connection &monitor)
{
    const QDeadlineTimer deadline(30'000);
    while (!deadline.hasExpired()) {
        // Each look runs in a transaction of its own, with a new snapshot of the monitoring tables.
        Query query(monitor, waitingUpdate);
        query.execute();
        if (query.next())
            return query.value(0).toInt64();
        query.close();
        QThread::msleep(50);
    }
    return -1;
}

// The engine runs with databases opened shared (the program's own settings), so that the fill
// can run in a process of its own on the test's database. The process is killed while the fill
// has lifted the lock dates and waits at its update for a row this test holds: the lift was
// never committed, so the dates stand; a later fill runs to the end and keeps them.
TEST(CourtEntityCodeFillCrashTest, AFillKilledBetweenLiftAndRestoreLeavesTheLockDates)
{
    FixtureDatabase database {{QStringLiteral("basic.sql")}};
    database.run(LockedEntities::script());
    Connection holder(database.parameters());
    holder.startTransaction();
    Query(holder, QStringLiteral("update TABEMPRESA set NOME = NOME where EMPRESA = 3")).execute();

    QProcess fill;
    fill.start(QStringLiteral(ZOBRIA_COURT_CODE_FILL_TOOL), {database.path()});
    ASSERT_TRUE(fill.waitForStarted());
    // Three lifts: both dates of entity 1, the general date of entity 2.
    ASSERT_GE(updatesOnceTheFillWaits(database.connection()), 3);
    fill.kill();
    ASSERT_TRUE(fill.waitForFinished());
    EXPECT_EQ(fill.exitStatus(), QProcess::CrashExit);
    database.connection().close();
    EXPECT_EQ(LockedEntities::storedRows(database.connection()), LockedEntities::originalRows());
    holder.rollback();
    holder.close();

    ClientDataSet lockDates(QStringLiteral("CdsTravaEntidade"));
    lockDates.SetConnection(&database.connection());
    lockDates.SetCommandText(QStringLiteral(
            "select EMPRESA, NOME, TRAVA, TRAVADIARIO, TIPO, INCORPORADO from TABEMPRESA"));
    CourtEntityCodeFill::fill(database.connection(), lockDates);
    EXPECT_EQ(LockedEntities::storedRows(database.connection()), LockedEntities::filledRows());
}

} // namespace
