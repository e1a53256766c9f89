#include "FixtureDatabase.h"
#include "HeldRows.h"
#include "googletest.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/LockWait.h"
#include "platform/db/Query.h"

#include <QElapsedTimer>

#include <functional>
#include <optional>

namespace {

// The connection's LockWait gave up a write's wait.
struct GaveUp
{ };

// The screen's "Cancelar" during a wait.
struct CancelPressed
{ };

// A LockWait that counts what it is told and gives up with an exception of the test's own.
class CountingLockWait final : public LockWait
{
public:
    int seconds() const override { return m_seconds; }
    void waiting(const DatabaseError &) override
    {
        ++waits;
        if (onWaiting)
            onWaiting();
    }
    void waitOver() override { ++overs; }
    [[noreturn]] void giveUp(const DatabaseError &) override { throw GaveUp(); }

    int m_seconds = 2;
    std::function<void()> onWaiting;
    int waits = 0;
    int overs = 0;
};

// Entity 1 named "A"; the writer's connection waits under the counting LockWait, the holder's
// does not wait at all.
class HeldRowRetryTest : public testing::Test
{
protected:
    HeldRowRetryTest()
    {
        database.run(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'A')"));
        writer.setLockWait(&wait);
    }

    // Renames entity 1 to "B" on the writer's connection; false when the wait was given up.
    bool rename()
    {
        try {
            Query(writer, QStringLiteral("UPDATE TABEMPRESA SET NOME = 'B' WHERE EMPRESA = 1"))
                    .execute();
        } catch (const GaveUp &) {
            return false;
        }
        return true;
    }

    QString storedName()
    {
        Query query(database.connection(),
                    QStringLiteral("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = 1"));
        query.execute();
        EXPECT_TRUE(query.next());
        return query.value(0).toString();
    }

    std::unique_ptr<HeldRows> holdTheEntity()
    {
        return std::make_unique<HeldRows>(
                database.parameters(),
                QStringLiteral("UPDATE TABEMPRESA SET NOME = NOME WHERE EMPRESA = 1"));
    }

    FixtureDatabase database;
    CountingLockWait wait;
    Connection writer {database.parameters()};
};

// A row held for longer than the wait: the write tries for the wait's seconds, says it waits
// between its tries, and ends in the give-up; nothing of it is stored.
TEST_F(HeldRowRetryTest, AHeldRowIsWaitedForItsSecondsThenGivenUp)
{
    const auto holder = holdTheEntity();
    QElapsedTimer waited;
    waited.start();

    EXPECT_FALSE(rename());

    EXPECT_GE(waited.elapsed(), qint64(wait.seconds()) * 1000);
    EXPECT_GE(wait.waits, 1);
    EXPECT_EQ(wait.overs, 1);
    holder->rollback();
    EXPECT_EQ(storedName(), QStringLiteral("A"));
}

// The holder ends its transaction while the write waits. The write then goes through, whichever
// way the holder ended, in a transaction of its own or the caller's read-committed one (which
// writes on the row the holder committed). A snapshot that began before the holder's commit
// stays in conflict with it: its wait runs out, nothing stored.
TEST_F(HeldRowRetryTest, ARowReleasedDuringTheWaitIsWrittenUnlessASnapshotPredatesIt)
{
    struct Case
    {
        const char *label;
        bool holderCommits;
        std::optional<TransactionOptions::Isolation> writersTransaction;
        bool written;
    };
    using Isolation = TransactionOptions::Isolation;
    const Case cases[] = {
            {"rolled back, own transaction", false, std::nullopt, true},
            {"committed, own transaction", true, std::nullopt, true},
            {"rolled back, read committed", false, Isolation::ReadCommitted, true},
            {"committed, read committed", true, Isolation::ReadCommitted, true},
            {"rolled back, snapshot", false, Isolation::Snapshot, true},
            {"committed, snapshot", true, Isolation::Snapshot, false},
    };
    for (const Case &c : cases) {
        wait = CountingLockWait();
        const auto holder = holdTheEntity();
        wait.onWaiting = [&holder, &c] {
            if (c.holderCommits)
                holder->commit();
            else
                holder->rollback();
        };
        if (c.writersTransaction)
            writer.startTransaction(TransactionOptions().setIsolation(*c.writersTransaction));

        EXPECT_EQ(rename(), c.written) << c.label;

        if (writer.inTransaction())
            writer.commit();
        EXPECT_GE(wait.waits, 1) << c.label;
        EXPECT_EQ(wait.overs, 1) << c.label;
        EXPECT_EQ(storedName(), c.written ? QStringLiteral("B") : QStringLiteral("A")) << c.label;
        Query(database.connection(),
              QStringLiteral("UPDATE TABEMPRESA SET NOME = 'A' WHERE EMPRESA = 1"))
                .execute();
    }
}

// A wait ended by the screen ("Cancelar": the LockWait throws between two tries) or by a signal
// (the statement cancelled while the engine waits, from another thread once the monitoring shows
// the write waiting) ends at once: the write never reaches the end of a wait many times longer,
// and nothing of it is stored.
TEST_F(HeldRowRetryTest, ACancelDuringTheWaitEndsItAtOnce)
{
    wait.m_seconds = 60;
    const auto holder = holdTheEntity();
    wait.onWaiting = [] {
        throw CancelPressed();
    };
    EXPECT_THROW(rename(), CancelPressed);
    EXPECT_EQ(wait.waits, 1);
    EXPECT_EQ(wait.overs, 1);

    wait = CountingLockWait();
    wait.m_seconds = 60;
    std::optional<DatabaseError> cancelled;
    {
        const WaitingWriteWatch watch(database.parameters(), QStringLiteral("TABEMPRESA"),
                                      [this] { writer.cancelOperation(); });
        try {
            rename();
        } catch (const DatabaseError &error) {
            cancelled = error;
        }
        EXPECT_TRUE(watch.seen());
    }
    ASSERT_TRUE(cancelled);
    EXPECT_TRUE(cancelled->hasGdsCode(DatabaseError::CancelledCode)) << cancelled->what();

    holder->rollback();
    EXPECT_EQ(storedName(), QStringLiteral("A"));
}

} // namespace
