#include "ClientRecordEdit.h"
#include "FakeLicitaconWriter.h"
#include "LicitaconWorkstation.h"
#include "PrivateFirebirdServer.h"
#include "RecordingMessageSink.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "googletest.h"

#include "SampleMunicipality.h"

#include "shell/AccountingDatabase.h"
#include "shell/DatabaseCredentials.h"

#include <memory>
#include <optional>

namespace {

std::unique_ptr<SampleMunicipality> buildSample(const QString &folder)
{
    auto sample = std::make_unique<SampleMunicipality>(folder, QStringLiteral(ZOBRIA_SCHEMA_SCRIPT),
                                                       QStringLiteral(ZOBRIA_DEMO_DIR));
    sample->build({.months = 1, .entities = 3, .rowsPerMonth = 1, .tenders = 40});
    return sample;
}

// A LicitaCon run of group 1 up to 31/12/2019 on a database, with the writers of the tenders
// and contracts it selects, checked and run twice: the second run has nothing left to mark.
struct SentRun
{
    explicit SentRun(const QString &databasePath)
        : workstation(AccountingDatabase::parameters(databasePath))
    {
        FakeLicitaconWriter::registerSentWriters(workstation.controller);
        const auto run = workstation.check();
        if (!run)
            return;
        output = run->outputFolder;
        first = workstation.controller.GERA_LICITACON(*run).marked;
        second = workstation.controller.GERA_LICITACON(*run).marked;
    }

    QByteArray file(const QString &name) const { return fileBytes(output + name); }

    RecordingMessageSink sink;
    LicitaconWorkstation workstation;
    QString output;
    LicitaconSentMarking::Marked first;
    LicitaconSentMarking::Marked second;
};

// The same run on a private Firebird server and on this machine's embedded engine, each on its
// own sample built alike.
TEST(LicitaconServerRun, MarksAndWritesWhatTheEmbeddedRunDoes)
{
    PrivateFirebirdServer server(TestEnvironment::newFolder(), DatabaseCredentials::user(),
                                 DatabaseCredentials::password());
    ASSERT_TRUE(server.start()) << server.errorString().toStdString();
    const auto local = buildSample(TestEnvironment::newFolder() + QStringLiteral("/local/"));
    const auto remote = buildSample(TestEnvironment::newFolder() + QStringLiteral("/servidor/"));
    ASSERT_TRUE(server.grantAccess(remote->dataFolder()));

    const SentRun embedded(local->databasePath(QStringLiteral("2019")));
    const SentRun throughServer(server.address() + u':'
                                + remote->databasePath(QStringLiteral("2019")));

    EXPECT_GT(throughServer.first.tenders, 0);
    EXPECT_GT(throughServer.first.contracts, 0);
    EXPECT_EQ(throughServer.first.tenders, embedded.first.tenders);
    EXPECT_EQ(throughServer.first.contracts, embedded.first.contracts);
    EXPECT_EQ(throughServer.second.tenders, 0);
    EXPECT_EQ(throughServer.second.contracts, 0);
    for (const char *name : {"LICITACAO.txt", "CONTRATO.txt"}) {
        const QByteArray bytes = throughServer.file(QString::fromLatin1(name));
        EXPECT_GT(bytes.count('\n'), 1) << name;
        EXPECT_EQ(bytes, embedded.file(QString::fromLatin1(name))) << name;
    }
}

// Two workstations on one database of a private server, each with the writers of the tenders
// and contracts that a run marks as sent, and the run each checked.
class TwoServerWorkstations : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.start()) << server.errorString().toStdString();
        sample = buildSample(TestEnvironment::newFolder() + QStringLiteral("/servidor/"));
        ASSERT_TRUE(server.grantAccess(sample->dataFolder()));
        parameters = AccountingDatabase::parameters(server.address() + u':'
                                                    + sample->databasePath(QStringLiteral("2019")));
        first.emplace(parameters);
        second.emplace(parameters);
        FakeLicitaconWriter::registerSentWriters(first->controller);
        FakeLicitaconWriter::registerSentWriters(second->controller);
        firstRun = first->check();
        secondRun = second->check();
        ASSERT_TRUE(firstRun && secondRun);
    }

    const QString refusal
            = QStringLiteral("Outra geração dos arquivos do LicitaCon está em andamento neste "
                             "banco de dados, em outra pasta ou estação. Aguarde o término dela e "
                             "gere os arquivos novamente.");
    RecordingMessageSink sink;
    PrivateFirebirdServer server {TestEnvironment::newFolder(), DatabaseCredentials::user(),
                                  DatabaseCredentials::password()};
    std::unique_ptr<SampleMunicipality> sample;
    ConnectionParameters parameters;
    std::optional<LicitaconWorkstation> first;
    std::optional<LicitaconWorkstation> second;
    std::optional<LicitaconRun> firstRun;
    std::optional<LicitaconRun> secondRun;
};

// Two workstations on the server start a run each on the same database, into their own
// folders: the engine's lock refuses the second before it writes anything, and the first ends
// as it would alone.
TEST_F(TwoServerWorkstations, ASecondWorkstationsRunIsRefusedWhileOneRuns)
{
    const auto overlap = first->runWhileAnotherStarts(*firstRun, *second, *secondRun);

    EXPECT_EQ(overlap.refusal, refusal);
    EXPECT_TRUE(second->observer.rows.isEmpty());
    EXPECT_TRUE(LicitaconWorkstation::filesIn(secondRun->outputFolder).empty());
    EXPECT_TRUE(first->observer.errors.isEmpty());
    EXPECT_GT(overlap.outcome.marked.tenders, 0);
    EXPECT_GT(overlap.outcome.marked.contracts, 0);
}

// A colleague keeps the client record open in the accounting product while the two runs start:
// the first is not refused and the colleague saves the record during it, at once, while the
// second is refused by the first.
TEST_F(TwoServerWorkstations, AnEditOfTheClientRecordNeitherRefusesNorWaitsForARun)
{
    ClientRecordEdit colleague(parameters);
    QString saveError = QStringLiteral("not saved");

    const auto overlap = first->runWhileAnotherStarts(*firstRun, *second, *secondRun, [&] {
        colleague.save();
        saveError = colleague.saveAgainAtOnce();
    });

    EXPECT_EQ(first->observer.errors, QStringList());
    EXPECT_GT(overlap.outcome.marked.tenders, 0);
    EXPECT_EQ(saveError, QString());
    EXPECT_EQ(overlap.refusal, refusal);
    EXPECT_TRUE(LicitaconWorkstation::filesIn(secondRun->outputFolder).empty());
}

} // namespace
