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
#include "platform/db/Query.h"

#include <QFile>

#include <algorithm>
#include <memory>

namespace {

const QList<LicitaconFile> filesWithRecords
        = {LicitaconFile::PESSOAS,    LicitaconFile::COMISSAO,      LicitaconFile::MEMCOMISSAO,
           LicitaconFile::LICITACAO,  LicitaconFile::LICITANTE,     LicitaconFile::DOTACAO_LIC,
           LicitaconFile::EVENTO_LIC, LicitaconFile::DOCUMENTO_LIC, LicitaconFile::LOTE,
           LicitaconFile::ITEM,       LicitaconFile::PROPOSTA,      LicitaconFile::LOTE_PROP,
           LicitaconFile::ITEM_PROP,  LicitaconFile::CONTRATO,      LicitaconFile::DOTACAO_CON,
           LicitaconFile::EVENTO_CON, LicitaconFile::DOCUMENTO_CON, LicitaconFile::RESPONSAVEL_CON,
           LicitaconFile::LOTE_CON,   LicitaconFile::ITEM_CON,      LicitaconFile::ALTERACAO};

// A small sample with 30 tenders and a run of group 1 up to 31/12/2019 on it.
class LicitaconItemSample : public testing::Test
{
protected:
    LicitaconItemSample()
    {
        sample.build({.months = 1, .entities = 3, .rowsPerMonth = 1, .tenders = 30});
        connection = std::make_unique<Connection>(
                AccountingDatabase::parameters(sample.databasePath(QStringLiteral("2019"))));
    }

    // Writes the files; the run's output folder, empty when the run did not validate.
    QString write(const QList<LicitaconFile> &files)
    {
        ClientDataSet errorLog {QStringLiteral("cdsXML_Erros")};
        LicitaconErrorLog::recreate(errorLog, TestEnvironment::newFolder() + u'/');
        LicitaconRunController controller({*connection, observer, errorLog});
        LicitaconWriters::registerIn(controller);
        LicitaconRunSettings settings;
        settings.edCaminho = TestEnvironment::newFolder();
        settings.editfim = QStringLiteral("31/12/2019");
        settings.geraPor = GeraLicitaconPor::GrupoDeEntidade;
        settings.edgrupo = QStringLiteral("1");
        const auto run = LicitaconValidation(*connection, observer, [] {
                             return QDate(2020, 1, 10);
                         }).TEM_ERRO(settings);
        EXPECT_TRUE(run) << observer.errors.join(u'\n').toStdString();
        if (!run)
            return {};
        controller.writeFiles(*run, files);
        return run->outputFolder;
    }

    // The file's lines without their line ends; the header first.
    static QList<QByteArray> linesOf(const QString &folder, LicitaconFile file)
    {
        QFile written(folder + LicitaconFiles::info(file).fileName());
        EXPECT_TRUE(written.open(QIODevice::ReadOnly)) << written.fileName().toStdString();
        QList<QByteArray> lines = written.readAll().split('\n');
        // The last line end leaves an empty piece after it.
        lines.removeLast();
        for (QByteArray &line : lines)
            line.chop(1);
        return lines;
    }

    RecordingMessageSink sink;
    SampleMunicipality sample {TestEnvironment::newFolder() + u'/',
                               QStringLiteral(ZOBRIA_SCHEMA_SCRIPT),
                               QStringLiteral(ZOBRIA_DEMO_DIR)};
    std::unique_ptr<Connection> connection;
    RecordingLicitaconObserver observer;
};

// The person, tender, batch, item, proposal and contract files: each has records, and its
// header counts the lines written. (MEMBROCONS is always its header alone.)
TEST_F(LicitaconItemSample, FillsTheTenderItemProposalAndContractFiles)
{
    const QString folder = write(filesWithRecords);
    ASSERT_FALSE(folder.isEmpty());
    for (const LicitaconFile file : filesWithRecords) {
        const QList<QByteArray> lines = linesOf(folder, file);
        const QString name = LicitaconFiles::info(file).fileName();
        EXPECT_GT(lines.size(), 1) << name.toStdString();
        EXPECT_TRUE(lines.value(0).endsWith('|' + QByteArray::number(lines.size())))
                << name.toStdString();
    }
}

// The modality is stored as text: an empty, out-of-range, non-numeric or missing value gives
// the empty modality code in every file that writes it, and the run still writes every file.
TEST_F(LicitaconItemSample, AModalityOutsideTheCourtsListIsAnEmptyCode)
{
    const QStringList stored {QStringLiteral("''"), QStringLiteral("'23'"), QStringLiteral("'X'"),
                              QStringLiteral("null")};
    // The last four tenders of the sample: none sent to the court yet.
    Query tenders(*connection, QStringLiteral("select first 4 NUMLIC, NUMPRO, ANO from CADLIC "
                                              "order by NUMLIC desc"));
    tenders.execute();
    QList<QByteArray> emptyCodeStarts;
    for (const QString &value : stored) {
        ASSERT_TRUE(tenders.next());
        const QString numLic = tenders.value(0).toString();
        for (const char *table : {"CADLIC", "CADLICITACAO"}) {
            Query(*connection, QStringLiteral("update %1 set ESPECIETCE = %2 where NUMLIC = %3")
                                       .arg(QString::fromLatin1(table), value, numLic))
                    .execute();
        }
        if (value != u"null") {
            emptyCodeStarts << (tenders.value(1).toString() + u'|' + tenders.value(2).toString()
                                + QStringLiteral("||"))
                                       .toLatin1();
        }
    }

    QList<LicitaconFile> allFiles;
    for (const LicitaconFileInfo &info : LicitaconFiles::all())
        allFiles << info.file;
    const QString folder = write(allFiles);
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_TRUE(observer.errors.isEmpty()) << observer.errors.join(u'\n').toStdString();
    for (const LicitaconFileInfo &info : LicitaconFiles::all()) {
        const QList<QByteArray> lines = linesOf(folder, info.file);
        ASSERT_FALSE(lines.isEmpty()) << info.name.toStdString();
        for (const QByteArray &line : lines.mid(1))
            EXPECT_NE(line.split('|').value(2), "   ") << line.toStdString();
    }
    const QList<QByteArray> tenderLines = linesOf(folder, LicitaconFile::LICITACAO);
    for (const QByteArray &start : emptyCodeStarts) {
        EXPECT_TRUE(
                std::any_of(tenderLines.cbegin(), tenderLines.cend(),
                            [&start](const QByteArray &line) { return line.startsWith(start); }))
                << start.toStdString();
    }
}

} // namespace
