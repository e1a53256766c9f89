#include "FixtureDatabase.h"
#include "HeldRows.h"
#include "googletest.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/LockWait.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionGuard.h"
#include "platform/db/TransactionRetry.h"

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
        database.run(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (2, 'A')"));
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

    // The names of entities 1 and 2, joined by "|".
    QString storedNames()
    {
        Query query(database.connection(),
                    QStringLiteral("SELECT NOME FROM TABEMPRESA ORDER BY EMPRESA"));
        query.execute();
        QStringList names;
        while (query.next())
            names.append(query.value(0).toString());
        return names.join(u'|');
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

// A unit of work in a snapshot reads entity 1's name and writes it back with a mark, then marks
// entity 2 the same way, while a colleague holds entity 2. Released by a commit (of a change or
// of nothing) or a rollback during the wait, the unit is begun again in a new transaction and
// writes both rows on what the colleague left; held past the bound, it ends in the give-up and
// stores neither row.
TEST_F(HeldRowRetryTest, AUnitOfWorkIsBegunAgainUntilItsHeldRowIsReleased)
{
    struct Case
    {
        const char *label;
        const char *holdersUpdate;
        std::optional<bool> holderCommits;
        const char *stored;
    };
    const Case cases[] = {
            {"committed a change", "UPDATE TABEMPRESA SET NOME = 'C' WHERE EMPRESA = 2", true,
             "A!|C!"},
            {"committed nothing", "UPDATE TABEMPRESA SET NOME = NOME WHERE EMPRESA = 2", true,
             "A!|A!"},
            {"rolled back", "UPDATE TABEMPRESA SET NOME = 'C' WHERE EMPRESA = 2", false, "A!|A!"},
            {"held to the end", "UPDATE TABEMPRESA SET NOME = 'C' WHERE EMPRESA = 2", std::nullopt,
             "A|A"},
    };
    for (const Case &c : cases) {
        wait = CountingLockWait();
        HeldRows holder(database.parameters(), QString::fromUtf8(c.holdersUpdate));
        wait.onWaiting = [&holder, &c] {
            if (c.holderCommits == true)
                holder.commit();
            else if (c.holderCommits == false)
                holder.rollback();
        };
        int tries = 0;
        const auto markBoth = [this, &tries](TransactionGuard &transaction) {
            ++tries;
            for (const int entity : {1, 2}) {
                Query read(writer, QStringLiteral("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = ?"));
                read.bind(0, entity);
                read.execute();
                EXPECT_TRUE(read.next());
                const QString name = read.value(0).toString();
                read.close();
                Query write(writer,
                            QStringLiteral("UPDATE TABEMPRESA SET NOME = ? WHERE EMPRESA = ?"));
                write.bindAll({name + u'!', entity});
                write.execute();
            }
            transaction.commit();
        };
        bool gaveUp = false;
        try {
            TransactionRetry::run(
                    writer,
                    TransactionOptions().setIsolation(TransactionOptions::Isolation::Snapshot),
                    markBoth);
        } catch (const GaveUp &) {
            gaveUp = true;
        }
        holder.rollback();

        EXPECT_EQ(gaveUp, !c.holderCommits.has_value()) << c.label;
        EXPECT_GE(tries, 2) << c.label;
        EXPECT_GE(wait.waits, 1) << c.label;
        EXPECT_EQ(wait.overs, 1) << c.label;
        EXPECT_FALSE(writer.inTransaction()) << c.label;
        EXPECT_EQ(storedNames(), QString::fromUtf8(c.stored)) << c.label;
        database.run(QStringLiteral("UPDATE TABEMPRESA SET NOME = 'A'"));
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
