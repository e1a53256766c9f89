#include "StartFixture.h"

#include "TestFiles.h"

#include "shell/AccountingDatabase.h"
#include "shell/Tdm.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QFile>
#include <QRegularExpression>

// Every connection of the main data module, taken from the module itself, on an installation
// whose three databases are sound, and then with its own database as a user may find it: copied
// from another year, cut short by a copy gone wrong, or gone. Whatever opens the connection is
// refused, and the message says which of the three it is.
namespace {

enum class Fault { OtherYear, CutShort, Missing };

struct FaultCase
{
    const char *name;
    Fault fault;
    // What the last message shown says.
    const char *said;
};

const FaultCase faults[] = {
        {"OtherYear", Fault::OtherYear, "é do exercício 1990, mas "},
        // One page of the file: a copy stopped after its first block.
        {"CutShort", Fault::CutShort,
         "O arquivo não é uma Base de Dados, ou está danificado ou incompleto."},
        {"Missing", Fault::Missing, "[Nn]ão (foi )?encontrada"},
};

const QRegularExpression notFound(QStringLiteral("[Nn]ão (foi )?encontrada"));

class AttachedDatabaseTest : public StartFixture, public testing::WithParamInterface<FaultCase>
{
protected:
    // The year databases of 2019 and 2018, each holding its own year, and the PCASP database.
    void createSoundDatabases()
    {
        installation->createYearDatabase(QStringLiteral("2019"), {QStringLiteral("basic.sql")});
        const QString previous = installation->createYearDatabase(QStringLiteral("2018"),
                                                                  {QStringLiteral("basic.sql")});
        installation->run(previous, QStringLiteral("UPDATE CADCLI SET MEXER = '2018'"));
        installation->createPcaspDatabase();
    }

    // The file as the connection attached it on the sound installation.
    static QString fileOf(Connection &connection)
    {
        connection.open();
        const QString file = AccountingDatabase::localPath(connection.parameters().database);
        connection.close();
        return file;
    }

    // A database holds a year when it has the client record (CADCLI.MEXER).
    static bool holdsAYear(const QString &file)
    {
        Connection catalogue(AccountingDatabase::parameters(file));
        Query query(catalogue, QStringLiteral("select count(*) from RDB$RELATIONS "
                                              "where RDB$RELATION_NAME = 'CADCLI'"));
        query.execute();
        return query.next() && query.value(0).toInt64() == 1;
    }

    void spoil(Fault fault, const QString &file)
    {
        switch (fault) {
        case Fault::OtherYear:
            installation->run(file, QStringLiteral("UPDATE CADCLI SET MEXER = '1990'"));
            return;
        case Fault::CutShort:
            ASSERT_TRUE(QFile::resize(file, 8192));
            return;
        case Fault::Missing:
            ASSERT_TRUE(QFile::remove(file));
            return;
        }
    }
};

TEST_P(AttachedDatabaseTest, EveryConnectionRefusesItsSpoiltDatabaseSayingWhy)
{
    const FaultCase &fault = GetParam();
    createSoundDatabases();
    const std::vector<Connection *> connections = dm->connections();
    ASSERT_EQ(connections.size(), 3u);
    for (Connection *connection : connections) {
        const QString file = fileOf(*connection);
        SCOPED_TRACE(file.toStdString());
        const QByteArray whole = fileBytes(file);
        ASSERT_FALSE(whole.isEmpty());
        // A database without a client record (the PCASP database, which holds the chart of
        // every year) has no year of its own: it opens whatever the year.
        const bool opens = fault.fault == Fault::OtherYear && !holdsAYear(file);
        if (!opens)
            spoil(fault.fault, file);
        const qsizetype shownBefore = shown().size();

        if (opens) {
            EXPECT_NO_THROW(connection->open());
            EXPECT_EQ(shown().size(), shownBefore);
        } else {
            EXPECT_ANY_THROW(connection->open());
            EXPECT_FALSE(connection->isConnected());
            ASSERT_GT(shown().size(), shownBefore);
            const QString said = shown().constLast();
            EXPECT_TRUE(said.contains(QRegularExpression(QString::fromUtf8(fault.said))))
                    << said.toStdString();
            EXPECT_EQ(said.contains(notFound), fault.fault == Fault::Missing) << said.toStdString();
        }
        connection->close();
        QFile restored(file);
        ASSERT_TRUE(restored.open(QIODevice::WriteOnly) && restored.write(whole) == whole.size());
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, AttachedDatabaseTest, testing::ValuesIn(faults),
                         [](const testing::TestParamInfo<FaultCase> &info) {
                             return info.param.name;
                         });

} // namespace
