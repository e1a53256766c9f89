#include "FixtureDatabase.h"
#include "googletest.h"

#include "platform/db/Query.h"
#include "platform/db/RowLock.h"

#include <QDeadlineTimer>
#include <QProcess>

namespace {

// isql-fb on a database, its engine run with the settings of the folder.
void startIsql(QProcess &isql, const QString &database, const QString &engineFolder)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("FIREBIRD"), engineFolder);
    isql.setProcessEnvironment(environment);
    isql.setProcessChannelMode(QProcess::MergedChannels);
    isql.start(QStringLiteral(ZOBRIA_ISQL),
               {QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA"),
                QStringLiteral("-ch"), QStringLiteral("WIN1252"), database});
}

struct SecondProcessCase
{
    const char *name;
    // The engine folder the second process runs with.
    const char *engineFolder;
    bool opens;
    const char *output;
};

class SharedEngineTest : public testing::TestWithParam<SecondProcessCase>
{ };

// This process holds the database open with the program's engine settings while isql-fb opens it
// too: with the same settings it reads (and decodes WIN1252 text), with the machine's default
// settings the file is refused as in use.
TEST_P(SharedEngineTest, ASecondProcessOpensTheDatabaseOnlyWithTheSameSettings)
{
    FixtureDatabase database {{QStringLiteral("basic.sql")}};
    Query(database.connection(), QStringLiteral("select count(*) from TABEMPRESA")).execute();

    QProcess isql;
    startIsql(isql, database.path(), QString::fromUtf8(GetParam().engineFolder));
    ASSERT_TRUE(isql.waitForStarted());
    isql.write("select NOME from TABEMPRESA where EMPRESA = 2;\n");
    isql.closeWriteChannel();
    ASSERT_TRUE(isql.waitForFinished(30'000));

    const QString output = QString::fromLatin1(isql.readAll());
    EXPECT_EQ(isql.exitCode() == 0, GetParam().opens) << output.toStdString();
    EXPECT_TRUE(output.contains(QString::fromLatin1(GetParam().output))) << output.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
        Settings, SharedEngineTest,
        testing::Values(SecondProcessCase {"Program", ZOBRIA_ENGINE_FOLDER, true,
                                           "C\xC2MARA MUNICIPAL DE VEREADORES"},
                        SecondProcessCase {"MachineDefault", ZOBRIA_FIREBIRD_ROOT, false,
                                           "Database already opened with engine instance, "
                                           "incompatible with current"}),
        [](const testing::TestParamInfo<SecondProcessCase> &info) { return info.param.name; });

// Another process locks the client's record and dies holding it, as a workstation that crashes
// in a run: while it lives this process's lock is refused, and the engine drops its lock once
// it finds the holder dead.
TEST(SharedEngineLock, ALockEndsWithTheProcessThatHeldIt)
{
    FixtureDatabase database {{QStringLiteral("basic.sql")}};
    RowLock lock(database.connection(), QStringLiteral("SELECT CGC FROM CADCLI WITH LOCK"));
    QProcess isql;
    startIsql(isql, database.path(), QStringLiteral(ZOBRIA_ENGINE_FOLDER));
    ASSERT_TRUE(isql.waitForStarted());
    isql.write("SET TRANSACTION NO WAIT;\nSELECT CGC FROM CADCLI WITH LOCK;\n");
    QByteArray output;
    const QDeadlineTimer deadline(30'000);
    while (!output.contains("87.612.826/0001-90") && !deadline.hasExpired()) {
        isql.waitForReadyRead(1'000);
        output += isql.readAll();
    }
    ASSERT_TRUE(output.contains("87.612.826/0001-90")) << output.toStdString();

    EXPECT_FALSE(lock.tryLock());
    isql.kill();
    ASSERT_TRUE(isql.waitForFinished(30'000));
    // The engine finds the dead holder while a request waits, within a few tries under load.
    int tries = 1;
    while (!lock.tryLock() && tries < 10)
        ++tries;
    EXPECT_TRUE(lock.isHeld()) << tries;
}

} // namespace
