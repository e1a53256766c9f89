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

// Two workstations on the server start a run each on the same database, into their own
// folders: the engine's lock refuses the second before it writes anything, and the first ends
// as it would alone.
TEST(LicitaconServerRun, ASecondWorkstationsRunIsRefusedWhileOneRuns)
{
    PrivateFirebirdServer server(TestEnvironment::newFolder(), DatabaseCredentials::user(),
                                 DatabaseCredentials::password());
    ASSERT_TRUE(server.start()) << server.errorString().toStdString();
    const auto sample = buildSample(TestEnvironment::newFolder() + QStringLiteral("/servidor/"));
    ASSERT_TRUE(server.grantAccess(sample->dataFolder()));
    const auto parameters = AccountingDatabase::parameters(
            server.address() + u':' + sample->databasePath(QStringLiteral("2019")));
    RecordingMessageSink sink;
    LicitaconWorkstation first(parameters);
    LicitaconWorkstation second(parameters);
    FakeLicitaconWriter::registerSentWriters(first.controller);
    FakeLicitaconWriter::registerSentWriters(second.controller);
    const auto firstRun = first.check();
    const auto secondRun = second.check();
    ASSERT_TRUE(firstRun && secondRun);

    const auto overlap = first.runWhileAnotherStarts(*firstRun, second, *secondRun);

    EXPECT_EQ(overlap.refusal,
              QStringLiteral("Outra geração dos arquivos do LicitaCon está em andamento neste "
                             "banco de dados, em outra pasta ou estação. Aguarde o término dela e "
                             "gere os arquivos novamente."));
    EXPECT_TRUE(second.observer.rows.isEmpty());
    EXPECT_TRUE(LicitaconWorkstation::filesIn(secondRun->outputFolder).empty());
    EXPECT_TRUE(first.observer.errors.isEmpty());
    EXPECT_GT(overlap.outcome.marked.tenders, 0);
    EXPECT_GT(overlap.outcome.marked.contracts, 0);
}

} // namespace
