#include "FixtureDatabase.h"
#include "googletest.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/db/RowLock.h"
#include "platform/db/Savepoint.h"
#include "platform/db/TransactionGuard.h"

#include <stdexcept>

namespace {

using testing::_;
using testing::InSequence;
using testing::Return;

class MockTransactionControl : public TransactionControl
{
public:
    MOCK_METHOD(bool, inTransaction, (), (const, override));
    MOCK_METHOD(void, startTransaction, (const TransactionOptions &), (override));
    MOCK_METHOD(void, commit, (), (override));
    MOCK_METHOD(void, rollback, (), (override));
};

TEST(TransactionGuardTest, BeginsThenCommits)
{
    MockTransactionControl control;
    InSequence order;
    EXPECT_CALL(control, inTransaction()).WillOnce(Return(false));
    EXPECT_CALL(control, startTransaction(_));
    EXPECT_CALL(control, commit());
    EXPECT_CALL(control, rollback()).Times(0);

    TransactionGuard guard(control);
    guard.commit();
}

TEST(TransactionGuardTest, RollsBackWhenLeftUnfinished)
{
    MockTransactionControl control;
    InSequence order;
    EXPECT_CALL(control, inTransaction()).WillOnce(Return(false));
    EXPECT_CALL(control, startTransaction(_));
    EXPECT_CALL(control, rollback());

    TransactionGuard guard(control);
}

TEST(TransactionGuardTest, FailedBeginOwesNoRollback)
{
    MockTransactionControl control;
    EXPECT_CALL(control, inTransaction()).WillOnce(Return(false));
    EXPECT_CALL(control, startTransaction(_)).WillOnce(testing::Throw(DatabaseError("lost")));
    EXPECT_CALL(control, rollback()).Times(0);

    EXPECT_THROW(TransactionGuard guard(control), DatabaseError);
}

TEST(TransactionGuardTest, FailedCommitStillRollsBack)
{
    MockTransactionControl control;
    InSequence order;
    EXPECT_CALL(control, inTransaction()).WillOnce(Return(false));
    EXPECT_CALL(control, startTransaction(_));
    EXPECT_CALL(control, commit()).WillOnce(testing::Throw(DatabaseError("deadlock")));
    EXPECT_CALL(control, rollback());

    TransactionGuard guard(control);
    EXPECT_THROW(guard.commit(), DatabaseError);
}

TEST(TransactionGuardTest, InsideAnOpenTransactionDoesNothing)
{
    MockTransactionControl control;
    EXPECT_CALL(control, inTransaction()).WillOnce(Return(true));
    EXPECT_CALL(control, startTransaction(_)).Times(0);
    EXPECT_CALL(control, commit()).Times(0);
    EXPECT_CALL(control, rollback()).Times(0);

    TransactionGuard guard(control);
    guard.commit();
}

TEST(TransactionGuardTest, MovedFromGuardDoesNothing)
{
    MockTransactionControl control;
    InSequence order;
    EXPECT_CALL(control, inTransaction()).WillOnce(Return(false));
    EXPECT_CALL(control, startTransaction(_));
    EXPECT_CALL(control, commit());

    TransactionGuard first(control);
    TransactionGuard second(std::move(first));
    second.commit();
}

TEST(TransactionGuardTest, WithTransactionRollsBackWhenWorkThrows)
{
    MockTransactionControl control;
    InSequence order;
    EXPECT_CALL(control, inTransaction()).WillOnce(Return(false));
    EXPECT_CALL(control, startTransaction(_));
    EXPECT_CALL(control, rollback());

    EXPECT_THROW(withTransaction(control, [] { throw std::runtime_error("failed"); }),
                 std::runtime_error);
}

// Against a real database: rows written in a transaction exist only once it commits.
class ConnectionTransactionTest : public testing::Test
{
protected:
    qint64 entityCount()
    {
        Query count(database.connection(), QStringLiteral("SELECT COUNT(*) FROM TABEMPRESA"));
        count.execute();
        count.next();
        return count.value(0).toInt64();
    }

    void insertEntity(int code)
    {
        Query insert(database.connection(),
                     QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (?, 'X')"));
        insert.bind(0, code);
        insert.execute();
    }

    FixtureDatabase database;
};

TEST_F(ConnectionTransactionTest, RollbackUndoesCommitKeeps)
{
    Connection &connection = database.connection();
    connection.startTransaction();
    insertEntity(1);
    EXPECT_EQ(entityCount(), 1);
    connection.rollback();
    EXPECT_FALSE(connection.inTransaction());
    EXPECT_EQ(entityCount(), 0);

    connection.startTransaction();
    insertEntity(2);
    connection.commit();
    connection.close();
    EXPECT_EQ(entityCount(), 1);
}

TEST_F(ConnectionTransactionTest, NestedGuardLeavesTheOuterTransactionOpen)
{
    Connection &connection = database.connection();
    TransactionGuard outer(connection);
    {
        TransactionGuard inner(connection);
        insertEntity(1);
        inner.commit();
    }
    EXPECT_TRUE(connection.inTransaction());
    outer.rollback();
    EXPECT_EQ(entityCount(), 0);
}

TEST_F(ConnectionTransactionTest, EndingTheTransactionEndsItsCursors)
{
    insertEntity(1);
    insertEntity(2);
    Connection &connection = database.connection();
    connection.startTransaction();
    Query select(connection, QStringLiteral("SELECT EMPRESA FROM TABEMPRESA"));
    select.execute();
    ASSERT_TRUE(select.next());
    connection.commit();
    EXPECT_FALSE(select.isActive());
    EXPECT_FALSE(select.next());
}

TEST_F(ConnectionTransactionTest, StatementOutsideATransactionCommitsOnItsOwn)
{
    insertEntity(1);
    Connection other(database.parameters());
    Query count(other, QStringLiteral("SELECT COUNT(*) FROM TABEMPRESA"));
    count.execute();
    ASSERT_TRUE(count.next());
    EXPECT_EQ(count.value(0).toInt64(), 1);
}

// A snapshot reads the database as it was when it began, for every statement until it ends;
// read committed sees each commit of another connection.
TEST_F(ConnectionTransactionTest, ASnapshotDoesNotSeeWhatOthersCommitAfterItBegan)
{
    Connection &connection = database.connection();
    Connection other(database.parameters());
    const auto commitEntityElsewhere = [&other](int code) {
        Query insert(other,
                     QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (?, 'X')"));
        insert.bind(0, code);
        insert.execute();
    };
    insertEntity(1);

    TransactionGuard snapshot(connection,
                              TransactionOptions()
                                      .setIsolation(TransactionOptions::Isolation::Snapshot)
                                      .setAccess(TransactionOptions::Access::ReadOnly));
    EXPECT_EQ(entityCount(), 1);
    commitEntityElsewhere(2);
    EXPECT_EQ(entityCount(), 1);
    EXPECT_THROW(insertEntity(3), DatabaseError);
    snapshot.commit();
    EXPECT_EQ(entityCount(), 2);

    connection.startTransaction();
    commitEntityElsewhere(4);
    EXPECT_EQ(entityCount(), 3);
    connection.rollback();
}

// A savepoint inside the caller's transaction undoes only what came after it, unless released.
TEST_F(ConnectionTransactionTest, ASavepointUndoesOnlyItsOwnPartOfTheTransaction)
{
    Connection &connection = database.connection();
    TransactionGuard transaction(connection);
    insertEntity(1);
    {
        Savepoint failed(connection, QStringLiteral("FAILED_PART"));
        insertEntity(2);
    }
    {
        Savepoint kept(connection, QStringLiteral("KEPT_PART"));
        insertEntity(3);
        kept.release();
    }
    transaction.commit();
    EXPECT_EQ(entityCount(), 2);
    Query codes(connection, QStringLiteral("SELECT LIST(EMPRESA) FROM TABEMPRESA"));
    codes.execute();
    ASSERT_TRUE(codes.next());
    EXPECT_EQ(codes.value(0).toString(), QStringLiteral("1,3"));
}

// The row lock of one connection refuses another's at once, leaves the rows and the holder's
// other statements alone, and ends with a release or with the holder's attachment.
TEST_F(ConnectionTransactionTest, ARowLockRefusesAnotherConnectionUntilItEnds)
{
    const QString select = QStringLiteral("SELECT EMPRESA FROM TABEMPRESA WITH LOCK");
    insertEntity(1);
    Connection holder(database.parameters());
    Connection other(database.parameters());
    RowLock held(holder, select);
    RowLock wanted(other, select);

    ASSERT_TRUE(held.tryLock());
    EXPECT_FALSE(wanted.tryLock());
    EXPECT_FALSE(wanted.isHeld());
    Query readByHolder(holder, QStringLiteral("SELECT COUNT(*) FROM TABEMPRESA"));
    readByHolder.execute();
    ASSERT_TRUE(readByHolder.next());
    EXPECT_EQ(readByHolder.value(0).toInt64(), 1);
    readByHolder.close();

    held.release();
    EXPECT_TRUE(wanted.tryLock());
    EXPECT_FALSE(held.tryLock());
    other.close();
    EXPECT_FALSE(wanted.isHeld());
    EXPECT_TRUE(held.tryLock());
    EXPECT_EQ(entityCount(), 1);
}

} // namespace
