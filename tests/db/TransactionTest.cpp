#include "FixtureDatabase.h"
#include "googletest.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionGuard.h"

#include <stdexcept>

namespace {

using testing::InSequence;
using testing::Return;

class MockTransactionControl : public TransactionControl
{
public:
    MOCK_METHOD(bool, inTransaction, (), (const, override));
    MOCK_METHOD(void, startTransaction, (), (override));
    MOCK_METHOD(void, commit, (), (override));
    MOCK_METHOD(void, rollback, (), (override));
};

TEST(TransactionGuardTest, BeginsThenCommits)
{
    MockTransactionControl control;
    InSequence order;
    EXPECT_CALL(control, inTransaction()).WillOnce(Return(false));
    EXPECT_CALL(control, startTransaction());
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
    EXPECT_CALL(control, startTransaction());
    EXPECT_CALL(control, rollback());

    TransactionGuard guard(control);
}

TEST(TransactionGuardTest, FailedBeginOwesNoRollback)
{
    MockTransactionControl control;
    EXPECT_CALL(control, inTransaction()).WillOnce(Return(false));
    EXPECT_CALL(control, startTransaction()).WillOnce(testing::Throw(DatabaseError("lost")));
    EXPECT_CALL(control, rollback()).Times(0);

    EXPECT_THROW(TransactionGuard guard(control), DatabaseError);
}

TEST(TransactionGuardTest, FailedCommitStillRollsBack)
{
    MockTransactionControl control;
    InSequence order;
    EXPECT_CALL(control, inTransaction()).WillOnce(Return(false));
    EXPECT_CALL(control, startTransaction());
    EXPECT_CALL(control, commit()).WillOnce(testing::Throw(DatabaseError("deadlock")));
    EXPECT_CALL(control, rollback());

    TransactionGuard guard(control);
    EXPECT_THROW(guard.commit(), DatabaseError);
}

TEST(TransactionGuardTest, InsideAnOpenTransactionDoesNothing)
{
    MockTransactionControl control;
    EXPECT_CALL(control, inTransaction()).WillOnce(Return(true));
    EXPECT_CALL(control, startTransaction()).Times(0);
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
    EXPECT_CALL(control, startTransaction());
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
    EXPECT_CALL(control, startTransaction());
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

} // namespace
