#include "FakeLicitaconWriter.h"
#include "PrivateFirebirdServer.h"
#include "RecordingLicitaconObserver.h"
#include "RecordingMessageSink.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "googletest.h"

#include "SampleMunicipality.h"

#include "licitacon/LicitaconErrorLog.h"
#include "licitacon/LicitaconRunController.h"
#include "licitacon/LicitaconRunSettings.h"
#include "licitacon/LicitaconValidation.h"
#include "shell/AccountingDatabase.h"
#include "shell/DatabaseCredentials.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Connection.h"

#include <QFile>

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
        : connection(AccountingDatabase::parameters(databasePath))
        , controller({connection, observer, errorLog})
    {
        LicitaconErrorLog::recreate(errorLog, TestEnvironment::newFolder() + u'/');
        FakeLicitaconWriter::registerSentWriters(controller);
        LicitaconRunSettings settings;
        settings.edCaminho = output;
        settings.editfim = QStringLiteral("31/12/2019");
        settings.geraPor = GeraLicitaconPor::GrupoDeEntidade;
        settings.edgrupo = QStringLiteral("1");
        const auto run = LicitaconValidation(connection, observer, [] {
                             return QDate(2020, 1, 10);
                         }).TEM_ERRO(settings);
        EXPECT_TRUE(run) << observer.errors.join(u'\n').toStdString();
        if (!run)
            return;
        first = controller.GERA_LICITACON(*run).marked;
        second = controller.GERA_LICITACON(*run).marked;
    }

    QByteArray file(const QString &name) const { return fileBytes(output + u'/' + name); }

    RecordingMessageSink sink;
    Connection connection;
    RecordingLicitaconObserver observer;
    ClientDataSet errorLog {QStringLiteral("cdsXML_Erros")};
    LicitaconRunController controller;
    QString output = TestEnvironment::newFolder();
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

} // namespace
