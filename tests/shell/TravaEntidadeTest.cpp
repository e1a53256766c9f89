/*
 * Checks LiberaTravaEntidade, GravaTravaEntidade and storedLockDate, which clear, set and read
 * back a lock date of one TABEMPRESA row through a ClientDataSet. The fixture loads basic.sql,
 * gives company 2 both dates, adds a trigger that counts later updates of TABEMPRESA starting from
 * zero, and points the dataset at the table keyed by EMPRESA. Each test checks the stored column,
 * the update count and the dataset's own fields. That shows both whether the database changed and
 * whether the dataset was refreshed afterwards. As the assertions show, kind "TRA" works on column
 * TRAVA and "TDO" on TRAVADIARIO.
 */
#include "googletest.h"

#include "FixtureDatabase.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/ConversionError.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "shell/TravaEntidade.h"

namespace {

// Counts the updates of TABEMPRESA, so a test sees whether anything was applied at all.
const char *const updateCounter = R"(
CREATE TABLE UPDATE_COUNT (N INTEGER);
INSERT INTO UPDATE_COUNT (N) VALUES (0);
SET TERM ^ ;
CREATE TRIGGER TABEMPRESA_COUNT FOR TABEMPRESA AFTER UPDATE AS
BEGIN
    UPDATE UPDATE_COUNT SET N = N + 1;
END^
SET TERM ; ^
UPDATE TABEMPRESA SET TRAVA = '2019-03-31', TRAVADIARIO = '2019-02-28' WHERE EMPRESA = 2;
UPDATE UPDATE_COUNT SET N = 0;
)";

class TravaEntidadeTest : public ::testing::Test
{
protected:
    // The script runs before the dataset is configured, so the trigger exists and the counter is
    // back at zero before any test call.
    TravaEntidadeTest()
    {
        m_database.run(QString::fromUtf8(updateCounter));
        m_locks.SetConnection(&m_database.connection());
        m_locks.SetCommandText(QStringLiteral(
                "select EMPRESA, NOME, TRAVA, TRAVADIARIO, TIPO, INCORPORADO from TABEMPRESA"));
        m_locks.SetIndexFieldNames(QStringLiteral("EMPRESA"));
    }

    // Reads the column straight from the table, bypassing the dataset. The column name is
    // formatted into the SQL because identifiers cannot be bound, and EXPECT_TRUE flags an entity
    // with no row.
    Value stored(const QString &column, int entity)
    {
        Query query(m_database.connection(),
                    QStringLiteral("SELECT %1 FROM TABEMPRESA WHERE EMPRESA = ?").arg(column));
        query.bind(0, entity);
        query.execute();
        EXPECT_TRUE(query.next());
        return query.value(0);
    }

    // Returns the trigger's count of TABEMPRESA updates since setup, which counts rows touched,
    // not calls made.
    int updates()
    {
        Query query(m_database.connection(), QStringLiteral("SELECT N FROM UPDATE_COUNT"));
        query.execute();
        query.next();
        return query.value(0).toInt();
    }

    // Declared before m_locks, so the database exists before the dataset and outlives it on
    // destruction.
    FixtureDatabase m_database {{QStringLiteral("basic.sql")}};
    ClientDataSet m_locks {QStringLiteral("CdsTravaEntidade")};
};

TEST_F(TravaEntidadeTest, LiftEmptiesTheChosenDateOnly)
{
    // "TDO" clears only TRAVADIARIO, and TRAVA keeps its date until the second call, giving
    // exactly two updates in all.
    LiberaTravaEntidade(m_locks, QStringLiteral("TDO"), QStringLiteral("2"));
    EXPECT_TRUE(stored(QStringLiteral("TRAVADIARIO"), 2).isNull());
    EXPECT_EQ(stored(QStringLiteral("TRAVA"), 2).toDate(), QDate(2019, 3, 31));

    LiberaTravaEntidade(m_locks, QStringLiteral("TRA"), QStringLiteral("2"));
    EXPECT_TRUE(stored(QStringLiteral("TRAVA"), 2).isNull());
    EXPECT_EQ(updates(), 2);
    // The dataset was refreshed and shows the stored state.
    EXPECT_TRUE(m_locks.FieldByName(u"TRAVA").IsNull());
}

TEST_F(TravaEntidadeTest, NothingIsAppliedForEmptyDatesUnknownKindsOrEntities)
{
    // Entity 1 has no TRAVA stored, so lifting it, like the unknown kind "ABC", the missing entity
    // 99 and an empty date, updates nothing.
    LiberaTravaEntidade(m_locks, QStringLiteral("TRA"), QStringLiteral("1"));
    LiberaTravaEntidade(m_locks, QStringLiteral("ABC"), QStringLiteral("2"));
    GravaTravaEntidade(m_locks, QStringLiteral("ABC"), QStringLiteral("2"),
                       QStringLiteral("31/12/2019"));
    LiberaTravaEntidade(m_locks, QStringLiteral("TRA"), QStringLiteral("99"));
    GravaTravaEntidade(m_locks, QStringLiteral("TRA"), QStringLiteral("99"),
                       QStringLiteral("31/12/2019"));
    GravaTravaEntidade(m_locks, QStringLiteral("TRA"), QStringLiteral("1"), QString());

    EXPECT_EQ(updates(), 0);
    EXPECT_EQ(stored(QStringLiteral("TRAVA"), 2).toDate(), QDate(2019, 3, 31));
    EXPECT_EQ(stored(QStringLiteral("TRAVADIARIO"), 2).toDate(), QDate(2019, 2, 28));
    EXPECT_TRUE(stored(QStringLiteral("TRAVA"), 1).isNull());
}

TEST_F(TravaEntidadeTest, RestoreNeverMovesAStoredDateBack)
{
    // 30/03/2019 is earlier than the stored 31/03/2019, so nothing is written and the counter
    // stays at zero.
    GravaTravaEntidade(m_locks, QStringLiteral("TRA"), QStringLiteral("2"),
                       QStringLiteral("30/03/2019"));
    EXPECT_EQ(stored(QStringLiteral("TRAVA"), 2).toDate(), QDate(2019, 3, 31));
    EXPECT_EQ(updates(), 0);

    struct Case
    {
        const char *data;
        QDate expected;
    };
    const Case cases[] = {
            {"31/03/2019", QDate(2019, 3, 31)}, // equal: written again
            {"1/4/2019", QDate(2019, 4, 1)}, // later: written
    };
    for (const Case &c : cases) {
        // "1/4/2019" shows that unpadded day and month are read as 1 April.
        GravaTravaEntidade(m_locks, QStringLiteral("TRA"), QStringLiteral("2"),
                           QString::fromLatin1(c.data));
        EXPECT_EQ(stored(QStringLiteral("TRAVA"), 2).toDate(), c.expected) << c.data;
        EXPECT_EQ(m_locks.FieldByName(u"TRAVA").AsDate(), c.expected) << c.data;
    }
    // An empty stored date counts as earlier.
    GravaTravaEntidade(m_locks, QStringLiteral("TDO"), QStringLiteral("1"),
                       QStringLiteral("15/01/2019"));
    EXPECT_EQ(stored(QStringLiteral("TRAVADIARIO"), 1).toDate(), QDate(2019, 1, 15));
}

TEST_F(TravaEntidadeTest, ADataThatIsNotADateIsAConversionError)
{
    // 31/02/2019 is not a real date, so the call throws before anything reaches the table.
    EXPECT_THROW(GravaTravaEntidade(m_locks, QStringLiteral("TRA"), QStringLiteral("2"),
                                    QStringLiteral("31/02/2019")),
                 ConversionError);
    EXPECT_EQ(stored(QStringLiteral("TRAVA"), 2).toDate(), QDate(2019, 3, 31));
}

// Refuses every change of TABEMPRESA.
const char *const refuseUpdates = R"(
CREATE EXCEPTION LOCKS_FROZEN 'locks frozen';
SET TERM ^ ;
CREATE TRIGGER TABEMPRESA_FROZEN FOR TABEMPRESA BEFORE UPDATE AS
BEGIN
    EXCEPTION LOCKS_FROZEN;
END^
SET TERM ; ^
)";

TEST_F(TravaEntidadeTest, ARefusedChangeLeavesNothingPending)
{
    // From here on the trigger raises an exception on every update of TABEMPRESA.
    m_database.run(QString::fromUtf8(refuseUpdates));
    EXPECT_THROW(LiberaTravaEntidade(m_locks, QStringLiteral("TDO"), QStringLiteral("2")),
                 DatabaseError);
    // ChangeCount() of zero means the dataset dropped the change the database refused.
    EXPECT_EQ(m_locks.ChangeCount(), 0);
    EXPECT_THROW(GravaTravaEntidade(m_locks, QStringLiteral("TRA"), QStringLiteral("2"),
                                    QStringLiteral("30/04/2019")),
                 DatabaseError);
    EXPECT_EQ(m_locks.ChangeCount(), 0);
    EXPECT_EQ(stored(QStringLiteral("TRAVADIARIO"), 2).toDate(), QDate(2019, 2, 28));
    // The dataset still refreshes: nothing of the refused change stands in its way.
    EXPECT_EQ(storedLockDate(m_locks, QStringLiteral("TDO"), QStringLiteral("2")),
              QStringLiteral("28/02/2019"));
}

// Inside a transaction of the caller a change is stored with it, and undone with it.
TEST_F(TravaEntidadeTest, AChangeInsideTheCallersTransactionEndsWithIt)
{
    // Started by the test itself, so the lift runs inside it and the rollback below undoes the
    // lift too.
    m_database.connection().startTransaction();
    LiberaTravaEntidade(m_locks, QStringLiteral("TRA"), QStringLiteral("2"));
    EXPECT_TRUE(stored(QStringLiteral("TRAVA"), 2).isNull());
    m_database.connection().rollback();
    EXPECT_EQ(stored(QStringLiteral("TRAVA"), 2).toDate(), QDate(2019, 3, 31));
    EXPECT_EQ(storedLockDate(m_locks, QStringLiteral("TRA"), QStringLiteral("2")),
              QStringLiteral("31/03/2019"));
}

} // namespace
