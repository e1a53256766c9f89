#include "EventLoopProbe.h"
#include "FixtureDatabase.h"
#include "HeldRows.h"
#include "WaitBound.h"
#include "googletest.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionGuard.h"
#include "platform/db/TransactionOptions.h"

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>

namespace {

// The longest a window may go without handling its events while the engine works.
constexpr qint64 longestGapAllowed = 250;
// How long the colleague holds the row the statement waits on.
constexpr int heldMilliseconds = 1500;

// Entity 1, whose row a colleague holds; the writer's connection waits for it as long as the
// colleague's transaction lasts.
class EventLoopDuringStatementTest : public testing::Test
{
protected:
    EventLoopDuringStatementTest()
    {
        database.run(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'A')"));
        hold();
    }

    void hold()
    {
        m_fallback = {};
        holder.reset();
        holder = std::make_unique<HeldRows>(
                database.parameters(),
                QStringLiteral("UPDATE TABEMPRESA SET NOME = NOME WHERE EMPRESA = 1"));
        released = false;
        m_given = false;
    }

    // The colleague gives the row up after the milliseconds, from the application's event loop
    // (a commit would leave the waiting write in conflict with it). Should the event loop not
    // run meanwhile, a thread of the test gives it up after the wait bound, so that the test
    // fails instead of waiting for ever.
    void releaseAfter(int milliseconds)
    {
        QTimer::singleShot(milliseconds, &timers, [this] {
            giveUp();
            released = true;
        });
        m_fallback = std::jthread([this](std::stop_token stop) {
            std::mutex mutex;
            std::condition_variable_any never;
            std::unique_lock lock(mutex);
            never.wait_for(lock, stop, std::chrono::milliseconds(WaitBound::milliseconds),
                           [] { return false; });
            if (!stop.stop_requested())
                giveUp();
        });
    }

    void giveUp()
    {
        if (!m_given.exchange(true))
            holder->rollback();
    }

    void renameOn(Connection &connection)
    {
        Query(connection, QStringLiteral("UPDATE TABEMPRESA SET NOME = 'B' WHERE EMPRESA = 1"))
                .execute();
    }

    QString storedName()
    {
        Query query(database.connection(),
                    QStringLiteral("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = 1"));
        query.execute();
        EXPECT_TRUE(query.next());
        return query.value(0).toString();
    }

    FixtureDatabase database;
    // The context of the test's timers: none fires once the test is over.
    QObject timers;
    std::unique_ptr<HeldRows> holder;
    bool released = false;
    Connection writer {database.parameters()};

private:
    std::atomic<bool> m_given {false};
    std::jthread m_fallback;
};

// Each way a statement reaches the engine waits for the held row for a second and a half: the
// event loop keeps ticking meanwhile, and the statement still ends as it would have, once the
// colleague let the row go, with its write stored.
TEST_F(EventLoopDuringStatementTest, TheEventLoopRunsWhileAStatementWaits)
{
    struct Case
    {
        const char *label;
        std::function<void(Connection &)> write;
    };
    const Case cases[] = {
            {"statement in its own transaction",
             [this](Connection &c) {
                 renameOn(c);
             }},
            {"statement in an explicit transaction",
             [this](Connection &c) {
                 TransactionGuard transaction(c);
                 renameOn(c);
                 transaction.commit();
             }},
            {"fetch of a row locked as it is read",
             [this](Connection &c) {
                 TransactionGuard transaction(c);
                 Query rows(c, QStringLiteral("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = 1 "
                                              "WITH LOCK"));
                 rows.execute();
                 while (rows.next()) { }
                 renameOn(c);
                 transaction.commit();
             }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        hold();
        releaseAfter(heldMilliseconds);
        const EventLoopProbe probe;
        QElapsedTimer took;
        took.start();

        c.write(writer);

        EXPECT_TRUE(released);
        EXPECT_GE(took.elapsed(), heldMilliseconds - 100);
        EXPECT_LT(probe.longestGap(), longestGapAllowed) << probe.ticks() << " ticks";
    }
    EXPECT_EQ(storedName(), QStringLiteral("B"));
}

// A cancellation asked from an event handler while the statement waits ends it at once, long
// before the colleague lets the row go; nothing of it is stored.
TEST_F(EventLoopDuringStatementTest, ACancellationFromTheEventLoopEndsTheWaitingStatementAtOnce)
{
    QElapsedTimer sinceCancel;
    QTimer::singleShot(300, &timers, [this, &sinceCancel] {
        sinceCancel.start();
        writer.cancelOperation();
    });
    releaseAfter(10'000);

    try {
        renameOn(writer);
        ADD_FAILURE() << "the statement was not cancelled";
    } catch (const DatabaseError &error) {
        EXPECT_TRUE(DatabaseError::isCancellation(error)) << error.message().toStdString();
    }

    ASSERT_TRUE(sinceCancel.isValid());
    EXPECT_LT(sinceCancel.elapsed(), 1000);
    EXPECT_FALSE(released);
    giveUp();
    EXPECT_EQ(storedName(), QStringLiteral("A"));
}

// An event handled while a statement waits runs a statement of its own on the same connection:
// that one reaches the engine only once the waiting one has ended, never beside it. The write is
// prepared before the handler's timer starts, so that the call in flight when the handler runs
// is the write waiting for the row, however long a loaded machine takes to prepare it.
TEST_F(EventLoopDuringStatementTest, AStatementOfAnEventHandlerWaitsForTheOneInFlight)
{
    Query rename(writer, QStringLiteral("UPDATE TABEMPRESA SET NOME = 'B' WHERE EMPRESA = 1"));
    bool handlerRan = false;
    bool releasedBeforeTheHandlersStatement = false;
    QTimer::singleShot(200, &timers, [this, &handlerRan, &releasedBeforeTheHandlersStatement] {
        Query count(writer, QStringLiteral("SELECT COUNT(*) FROM TABEMPRESA"));
        count.execute();
        releasedBeforeTheHandlersStatement = released;
        handlerRan = count.next() && count.value(0).toInt() == 1;
    });
    releaseAfter(heldMilliseconds);

    rename.execute();

    EXPECT_TRUE(handlerRan);
    EXPECT_TRUE(releasedBeforeTheHandlersStatement);
    EXPECT_EQ(storedName(), QStringLiteral("B"));
}

} // namespace

namespace {

// Works on the caller's thread for the time, as a run does with each row (a line built and
// written).
void workFor(std::chrono::milliseconds time)
{
    const auto until = std::chrono::steady_clock::now() + time;
    while (std::chrono::steady_clock::now() < until) { }
}

// A run reads row after row, each fetched at once, and works a while on each: the window's
// events are still handled every few rows, not only once the last row is in.
TEST(EventLoopBetweenShortCallsTest, TheEventLoopRunsWhileRowAfterRowIsRead)
{
    constexpr int rowCount = 400;
    FixtureDatabase database;
    Query rows(database.connection(),
               QStringLiteral("WITH RECURSIVE N (I) AS (SELECT 1 FROM RDB$DATABASE UNION ALL "
                              "SELECT I + 1 FROM N WHERE I < %1) SELECT I FROM N")
                       .arg(rowCount));
    rows.execute();
    const EventLoopProbe probe;
    QElapsedTimer took;
    took.start();
    int read = 0;
    while (rows.next()) {
        workFor(std::chrono::milliseconds(3));
        ++read;
    }
    EXPECT_EQ(read, rowCount);
    EXPECT_GE(took.elapsed(), rowCount * 3);
    EXPECT_LT(probe.longestGap(), longestGapAllowed) << probe.ticks() << " ticks";
}

} // namespace

namespace {

// A query's own transaction whose end waits on the colleague's row: a trigger on the end of a
// transaction writes that row when the transaction asked for it (the statements below do).
void makeTheEndOfATransactionWaitWhenAsked(Connection &connection)
{
    for (const QString &event : {QStringLiteral("COMMIT"), QStringLiteral("ROLLBACK")}) {
        Query(connection,
              QStringLiteral("CREATE TRIGGER ESPERA_%1 ON TRANSACTION %1 AS BEGIN "
                             "IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'ESPERA') = '1') THEN "
                             "UPDATE TABEMPRESA SET NOME = NOME WHERE EMPRESA = 1; END")
                      .arg(event))
                .execute();
    }
}

// Rows read in the query's own transaction, which asks its end to wait; the second kind fails
// on its second row, so that the transaction is rolled back.
const QString askTheEndToWait = QStringLiteral(
        "EXECUTE BLOCK RETURNS (X INTEGER) AS DECLARE V INTEGER; BEGIN "
        "V = RDB$SET_CONTEXT('USER_TRANSACTION', 'ESPERA', '1'); X = 1; SUSPEND; ");

// An event handled while a fetch waits for a held row closes the query, as a screen that closes
// does: the fetch ends once the row is let go, and the query, closed, gives none of its rows.
TEST_F(EventLoopDuringStatementTest, AQueryClosedWhileItsRowsAreFetchedGivesNoRow)
{
    TransactionGuard transaction(writer);
    Query rows(writer, QStringLiteral("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = 1 WITH LOCK"));
    rows.execute();
    QTimer::singleShot(300, &timers, [&rows] { rows.close(); });
    releaseAfter(heldMilliseconds);

    EXPECT_FALSE(rows.next());

    EXPECT_TRUE(released) << "the fetch did not wait for the held row";
    EXPECT_FALSE(rows.isActive());
}

// An event handled while a statement waits for a held row closes the connection, as a screen
// that closes with its own connection does: the statement fails as one whose connection closed,
// nothing of it is stored, and the connection opens again for the next statement.
TEST_F(EventLoopDuringStatementTest, AConnectionClosedWhileAStatementWaitsFailsTheStatement)
{
    Query rename(writer, QStringLiteral("UPDATE TABEMPRESA SET NOME = 'B' WHERE EMPRESA = 1"));
    QTimer::singleShot(300, &timers, [this] { writer.close(); });
    releaseAfter(heldMilliseconds);

    try {
        rename.execute();
        ADD_FAILURE() << "the statement ended as if its connection had stayed open";
    } catch (const DatabaseError &error) {
        EXPECT_TRUE(error.isConnectionLost()) << error.message().toStdString();
    }

    EXPECT_TRUE(released);
    EXPECT_EQ(storedName(), QStringLiteral("A"));
    rename.execute();
    EXPECT_EQ(rename.rowsAffected(), 1);
    EXPECT_EQ(storedName(), QStringLiteral("B"));
}

// An event handled while a transaction ends ends it again, as a screen that closes or a program
// that ends on a signal does: the second end finds nothing left to end and returns at once, and
// the transaction is ended once, by the call already under way (ending it twice used a handle
// the first end had released).
TEST_F(EventLoopDuringStatementTest, ATransactionEndedAgainWhileItEndsIsEndedOnce)
{
    std::optional<Query> rows;
    const auto readInAnExplicitTransaction = [this, &rows] {
        writer.startTransaction(TransactionOptions());
        rows.emplace(writer, askTheEndToWait + QStringLiteral("END"));
        rows->execute();
        ASSERT_TRUE(rows->next());
        rows->close();
    };
    struct Case
    {
        const char *label;
        std::function<void()> begin;
        std::function<void()> end;
        std::function<void()> endAgain;
    };
    const Case cases[] = {
            {"a query's own transaction, committed as its rows close",
             [this, &rows] {
                 rows.emplace(writer, askTheEndToWait + QStringLiteral("END"));
                 rows->execute();
             },
             [&rows] {
                 ASSERT_TRUE(rows->next());
                 rows->close();
             },
             [&rows] {
                 rows->close();
             }},
            {"a query's own transaction, rolled back after a row failed",
             [this, &rows] {
                 rows.emplace(writer, askTheEndToWait + QStringLiteral("X = 1 / 0; SUSPEND; END"));
                 rows->execute();
             },
             [&rows] {
                 ASSERT_TRUE(rows->next());
                 EXPECT_THROW(rows->next(), DatabaseError);
             },
             [&rows] {
                 rows->close();
             }},
            {"the connection's transaction, committed", readInAnExplicitTransaction,
             [this] { writer.commit(); },
             [this] {
                 writer.rollback();
             }},
            {"the connection's transaction, rolled back", readInAnExplicitTransaction,
             [this] { writer.rollback(); },
             [this] {
                 writer.rollback();
             }},
    };
    makeTheEndOfATransactionWaitWhenAsked(database.connection());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        hold();
        c.begin();
        std::optional<bool> endedAgainWhileHeld;
        QTimer::singleShot(300, &timers, [this, &c, &endedAgainWhileHeld] {
            c.endAgain();
            endedAgainWhileHeld = !released;
        });
        releaseAfter(heldMilliseconds);

        c.end();

        EXPECT_TRUE(released) << "the transaction's end did not wait for the held row";
        ASSERT_TRUE(endedAgainWhileHeld.has_value()) << "no event was handled during the end";
        EXPECT_TRUE(*endedAgainWhileHeld) << "the second end waited to end it again";
        EXPECT_FALSE(writer.inTransaction());
    }
    EXPECT_EQ(storedName(), QStringLiteral("A"));
}

} // namespace
