#include "FixtureDatabase.h"
#include "LockedEntities.h"
#include "googletest.h"

#include "pad/CourtEntityCodeFill.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Query.h"

#include <QProcess>

namespace {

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
    ASSERT_GE(LockedEntities::updatesOnceTheFillWaits(database.connection()), 3);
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
