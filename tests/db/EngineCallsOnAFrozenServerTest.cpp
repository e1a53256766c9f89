#include "EventLoopProbe.h"
#include "PrivateFirebirdServer.h"
#include "TestEnvironment.h"
#include "googletest.h"

#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionOptions.h"

#include <QElapsedTimer>
#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>
#include <thread>

namespace {

// The longest a window may go without handling its events while the engine works.
constexpr qint64 longestGapAllowed = 250;
// How long the server gives no answer.
constexpr int frozenMilliseconds = 1000;

// The engine's administrator, who may create databases on the server.
const QString user = QStringLiteral("SYSDBA");
const QString password = QStringLiteral("probe");

// The server stops answering now and answers again after the time, from a thread of its own:
// nothing the application's thread does or fails to do shortens or lengthens the wait.
class FrozenServer
{
public:
    explicit FrozenServer(PrivateFirebirdServer &server, int milliseconds = frozenMilliseconds)
        : m_server(server)
    {
        m_server.freeze();
        m_thaw = std::thread([this, milliseconds] {
            std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
            m_server.thaw();
        });
    }
    ~FrozenServer() { m_thaw.join(); }
    FrozenServer(const FrozenServer &) = delete;
    FrozenServer &operator=(const FrozenServer &) = delete;

private:
    PrivateFirebirdServer &m_server;
    std::thread m_thaw;
};

// Databases of one table with a text blob, reached through a server of the test's own.
class EngineCallsOnAFrozenServerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.start()) << server.errorString().toStdString();
        ASSERT_TRUE(server.grantAccess(folder));
        connection.setParameters(databaseNamed("A.FDB"));
        connection.createDatabase();
        Query(connection, QStringLiteral("CREATE TABLE T (ID INTEGER, NOTE BLOB SUB_TYPE TEXT)"))
                .execute();
        Query(connection, QStringLiteral("INSERT INTO T VALUES (1, 'nota')")).execute();
    }

    void TearDown() override
    {
        rows.reset();
        connection.setParameters(databaseNamed("A.FDB"));
        connection.open();
        connection.dropDatabase();
    }

    ConnectionParameters databaseNamed(const char *name) const
    {
        ConnectionParameters parameters;
        parameters.database = server.address() + u':' + folder + u'/' + QLatin1String(name);
        parameters.user = user;
        parameters.password = password;
        return parameters;
    }

    void openRows()
    {
        rows.emplace(connection, QStringLiteral("SELECT NOTE FROM T"));
        rows->execute();
    }

    void startWriting()
    {
        connection.startTransaction(TransactionOptions());
        Query(connection, QStringLiteral("UPDATE T SET ID = ID + 1")).execute();
    }

    const QString folder = TestEnvironment::newFolder();
    PrivateFirebirdServer server {TestEnvironment::newFolder(), user, password};
    Connection connection;
    std::optional<Query> rows;
};

// Each kind of call a connection makes to the engine, made from the application's thread while
// the server gives no answer for a second: the call waits the second out and ends as it would
// have, and the application's events are handled all the while.
TEST_F(EngineCallsOnAFrozenServerTest, EveryEngineCallKeepsTheEventLoopRunning)
{
    struct Case
    {
        const char *name;
        std::function<void()> before; // with the server answering
        std::function<void()> call;
    };
    const Case cases[] = {
            {"attach", [this] { connection.close(); },
             [this] {
                 connection.open();
             }},
            {"prepare",
             {},
             [this] {
                 Query(connection, QStringLiteral("SELECT ID FROM T")).prepare();
             }},
            {"statement",
             {},
             [this] {
                 Query(connection, QStringLiteral("UPDATE T SET ID = ID + 1")).execute();
             }},
            {"blob written from a bound value",
             {},
             [this] {
                 Query insert(connection, QStringLiteral("INSERT INTO T VALUES (2, ?)"));
                 insert.bind(0, Value(QString(40'000, u'x')));
                 insert.execute();
             }},
            {"cursor opened",
             {},
             [this] {
                 openRows();
             }},
            {"row fetched", [this] { openRows(); },
             [this] {
                 EXPECT_TRUE(rows->next());
             }},
            {"blob read",
             [this] {
                 openRows();
                 ASSERT_TRUE(rows->next());
             },
             [this] {
                 EXPECT_EQ(rows->value(0).toString(), QStringLiteral("nota"));
             }},
            {"commit", [this] { startWriting(); },
             [this] {
                 connection.commit();
             }},
            {"rollback", [this] { startWriting(); },
             [this] {
                 connection.rollback();
             }},
            {"detach",
             {},
             [this] {
                 connection.close();
             }},
            {"database created", [this] { connection.setParameters(databaseNamed("B.FDB")); },
             [this] {
                 connection.createDatabase();
             }},
            {"database dropped",
             {},
             [this] {
                 connection.dropDatabase();
             }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        rows.reset();
        if (c.before)
            c.before();
        const EventLoopProbe probe;
        QElapsedTimer took;
        took.start();
        {
            const FrozenServer frozen(server);
            c.call();
        }
        EXPECT_GE(took.elapsed(), frozenMilliseconds - 100);
        EXPECT_LT(probe.longestGap(), longestGapAllowed) << probe.ticks() << " ticks";
    }
}

// "Cancelar" pressed while a statement waits on a server that answers nothing, not even the
// cancellation: the connection is given up on this side and the statement ends within two
// seconds as a lost connection, long before the server would answer again.
TEST_F(EngineCallsOnAFrozenServerTest, ACancellationTheServerDoesNotAnswerGivesTheConnectionUp)
{
    QTimer::singleShot(200, [this] { connection.cancelOperation(); });
    QElapsedTimer took;
    std::optional<bool> lost;
    qint64 elapsed = 0;
    {
        // The server answers again after six seconds: a connection not given up waits that long.
        const FrozenServer frozen(server, 6000);
        took.start();
        try {
            Query(connection, QStringLiteral("UPDATE T SET ID = ID + 1")).execute();
        } catch (const DatabaseError &error) {
            lost = error.isConnectionLost();
        }
        elapsed = took.elapsed();
    }
    ASSERT_TRUE(lost.has_value()) << "the statement ended as if the server had answered";
    EXPECT_TRUE(*lost);
    EXPECT_LT(elapsed, 2000);
}

} // namespace
