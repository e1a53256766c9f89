#include "RecordingLicitaconObserver.h"
#include "RecordingMessageSink.h"
#include "TestEnvironment.h"
#include "googletest.h"

#include "SampleMunicipality.h"

#include "licitacon/LicitaconErrorLog.h"
#include "licitacon/LicitaconRunController.h"
#include "licitacon/LicitaconRunSettings.h"
#include "licitacon/LicitaconValidation.h"
#include "licitacon/LicitaconWriters.h"
#include "shell/AccountingDatabase.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Connection.h"

#include <QFile>

namespace {

// The person, tender, batch, item, proposal and contract files of group 1 up to 31/12/2019 on a
// small sample: each has records, and its header counts the lines written. (MEMBROCONS is
// always its header alone.)
TEST(LicitaconItemSample, FillsTheTenderItemProposalAndContractFiles)
{
    RecordingMessageSink sink;
    SampleMunicipality sample(TestEnvironment::newFolder() + u'/',
                              QStringLiteral(ZOBRIA_SCHEMA_SCRIPT),
                              QStringLiteral(ZOBRIA_DEMO_DIR));
    sample.build({.months = 1, .entities = 3, .rowsPerMonth = 1, .tenders = 30});
    Connection connection(
            AccountingDatabase::parameters(sample.databasePath(QStringLiteral("2019"))));
    RecordingLicitaconObserver observer;
    ClientDataSet errorLog {QStringLiteral("cdsXML_Erros")};
    LicitaconErrorLog::recreate(errorLog, TestEnvironment::newFolder() + u'/');
    LicitaconRunController controller({connection, observer, errorLog});
    LicitaconWriters::registerIn(controller);
    LicitaconRunSettings settings;
    settings.edCaminho = TestEnvironment::newFolder();
    settings.editfim = QStringLiteral("31/12/2019");
    settings.geraPor = GeraLicitaconPor::GrupoDeEntidade;
    settings.edgrupo = QStringLiteral("1");
    const auto run = LicitaconValidation(connection, observer, [] {
                         return QDate(2020, 1, 10);
                     }).TEM_ERRO(settings);
    ASSERT_TRUE(run) << observer.errors.join(u'\n').toStdString();

    const QList<LicitaconFile> files = {
            LicitaconFile::PESSOAS,    LicitaconFile::COMISSAO,      LicitaconFile::MEMCOMISSAO,
            LicitaconFile::LICITACAO,  LicitaconFile::LICITANTE,     LicitaconFile::DOTACAO_LIC,
            LicitaconFile::EVENTO_LIC, LicitaconFile::DOCUMENTO_LIC, LicitaconFile::LOTE,
            LicitaconFile::ITEM,       LicitaconFile::PROPOSTA,      LicitaconFile::LOTE_PROP,
            LicitaconFile::ITEM_PROP,  LicitaconFile::CONTRATO,      LicitaconFile::DOTACAO_CON,
            LicitaconFile::EVENTO_CON, LicitaconFile::DOCUMENTO_CON, LicitaconFile::RESPONSAVEL_CON,
            LicitaconFile::LOTE_CON,   LicitaconFile::ITEM_CON,      LicitaconFile::ALTERACAO};
    controller.writeFiles(*run, files);

    for (const LicitaconFile file : files) {
        const QString name = LicitaconFiles::info(file).fileName();
        QFile written(run->outputFolder + name);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << name.toStdString();
        const QList<QByteArray> lines = written.readAll().split('\n');
        // The last line end leaves an empty piece after it.
        const int lineCount = int(lines.size()) - 1;
        EXPECT_GT(lineCount, 1) << name.toStdString();
        EXPECT_TRUE(lines[0].endsWith('|' + QByteArray::number(lineCount) + '\r'))
                << name.toStdString();
    }
}

} // namespace
