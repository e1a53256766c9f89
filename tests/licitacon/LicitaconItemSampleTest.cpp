#include "ControlCharacterPlanting.h"
#include "RecordingLicitaconObserver.h"
#include "RecordingMessageSink.h"
#include "TestEnvironment.h"
#include "googletest.h"

#include "SampleMunicipality.h"

#include "licitacon/LicitaconErrorLog.h"
#include "licitacon/LicitaconRun.h"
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
#include <map>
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

    // Writes the files of group 1; the run's output folder, empty when the run did not validate.
    QString write(const QList<LicitaconFile> &files)
    {
        const auto run = validated(QStringLiteral("1"));
        if (!run)
            return {};
        written(*run, files);
        return run->outputFolder;
    }

    // The checked run of the group up to 31/12/2019 into a new folder.
    std::optional<LicitaconRun> validated(const QString &group)
    {
        LicitaconRunSettings settings;
        settings.edCaminho = TestEnvironment::newFolder();
        settings.editfim = QStringLiteral("31/12/2019");
        settings.geraPor = GeraLicitaconPor::GrupoDeEntidade;
        settings.edgrupo = group;
        auto run = LicitaconValidation(*connection, observer, [] {
                       return QDate(2020, 1, 10);
                   }).TEM_ERRO(settings);
        EXPECT_TRUE(run) << observer.errors.join(u'\n').toStdString();
        return run;
    }

    // Runs the export of the files, or with every file and the sent marking when none are
    // given; adds its findings to findings().
    LicitaconRunController::Outcome written(const LicitaconRun &run,
                                            const QList<LicitaconFile> &files)
    {
        ClientDataSet errorLog {QStringLiteral("cdsXML_Erros")};
        LicitaconErrorLog::recreate(errorLog, TestEnvironment::newFolder() + u'/');
        LicitaconRunController controller({*connection, observer, errorLog});
        LicitaconWriters::registerIn(controller);
        const auto outcome = files.isEmpty() ? controller.GERA_LICITACON(run)
                                             : controller.writeFiles(run, files);
        for (errorLog.First(); !errorLog.Eof(); errorLog.Next())
            m_findings << errorLog.FieldByName(u"SEQ").AsString().trimmed() + u'|'
                                  + errorLog.FieldByName(u"TIPO").AsString().trimmed() + u'|'
                                  + errorLog.FieldByName(u"ID").AsString().trimmed();
        return outcome;
    }

    // Runs a statement on the sample, committed.
    void execute(const QString &sql) { Query(*connection, sql).execute(); }

    // The first column of a statement's rows, as text.
    QStringList column(const QString &sql)
    {
        Query query(*connection, sql);
        query.execute();
        QStringList values;
        while (query.next())
            values << query.value(0).toString();
        return values;
    }

    // "SEQ|TIPO|ID" of every finding logged by the last run.
    QStringList findings() const { return m_findings; }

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

private:
    QStringList m_findings;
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

// Group 2 (every entity but the council, entity 2) reaches its rows through the join of its
// members: every file is byte for byte the file of the same run whose statements name the
// members one by one, with the same findings, and the sent marking marks the members' tenders
// and contracts only, so no statement lacks the join its filter needs.
TEST_F(LicitaconItemSample, GroupFilesAreThoseOfTheMembersNamedOneByOne)
{
    const auto joined = validated(QStringLiteral("2"));
    ASSERT_TRUE(joined);
    LicitaconRun listed = *joined;
    listed.entity.join.clear();
    listed.entity.filter = QStringLiteral(" AND (TABEMPRESA.EMPRESA=1 OR TABEMPRESA.EMPRESA=3)");
    listed.outputFolder = TestEnvironment::newFolder() + u'/';
    QList<LicitaconFile> allFiles;
    for (const LicitaconFileInfo &info : LicitaconFiles::all())
        allFiles << info.file;
    written(listed, allFiles);
    const QStringList listedFindings = findings();

    const LicitaconRunController::Outcome outcome = written(*joined, {});
    EXPECT_EQ(findings().mid(listedFindings.size()), listedFindings);
    for (const LicitaconFile file : allFiles) {
        const QString name = LicitaconFiles::info(file).name;
        EXPECT_EQ(linesOf(joined->outputFolder, file), linesOf(listed.outputFolder, file))
                << name.toStdString();
    }
    EXPECT_GT(linesOf(joined->outputFolder, LicitaconFile::LICITACAO).size(), 1);

    EXPECT_GT(outcome.marked.tenders, 0);
    EXPECT_GT(outcome.marked.contracts, 0);
    const QString markedOf = QStringLiteral("select count(*) from %1 a where a.DTENVIO_TCE = "
                                            "'2019-12-31' and a.EMPRESA %2");
    for (const char *table : {"CADLICITACAO", "CONTRATOS"}) {
        const QString name = QString::fromLatin1(table);
        EXPECT_EQ(column(markedOf.arg(name, QStringLiteral("= 2"))),
                  QStringList {QStringLiteral("0")})
                << table;
        EXPECT_NE(column(markedOf.arg(name, QStringLiteral("in (1, 3)"))),
                  QStringList {QStringLiteral("0")})
                << table;
    }
}

// The findings that keep a tender or a contract from the sent marking: each one kept back, and
// the awards and contract events a file leaves without a value or out.
const QStringList keptBackCodes
        = {QStringLiteral("ENV01|"), QStringLiteral("ENV02|"), QStringLiteral("LLO99|"),
           QStringLiteral("LIT99|"), QStringLiteral("ECO99|"), QStringLiteral("DCO99|")};

// On the clean sample a whole run keeps nothing back: every closed tender and contract it
// wrote is marked as before.
TEST_F(LicitaconItemSample, ACleanRunKeepsNothingBackFromTheSentMarking)
{
    const auto run = validated(QStringLiteral("1"));
    ASSERT_TRUE(run);
    const LicitaconRunController::Outcome outcome = written(*run, {});

    for (const QString &finding : findings()) {
        for (const QString &code : keptBackCodes)
            EXPECT_FALSE(finding.startsWith(code)) << finding.toStdString();
    }
    EXPECT_GT(outcome.marked.tenders, 0);
    EXPECT_GT(outcome.marked.contracts, 0);
}

// A closed tender of the sample whose last session lost its final results: its batches and
// items name no winner and no homologated value, the log names them and says that the tender
// stays unsent, and the run marks it not.
TEST_F(LicitaconItemSample, ATenderWithoutItsWinnersFinalResultsStaysUnsent)
{
    // An invitation of group 1 closed by its end and not sent: its award is shown.
    const QStringList tender = column(QStringLiteral(
            "select first 1 l.NUMLIC || '|' || l.NUMPRO || '|' || l.PROCLIC from CADLIC l inner "
            "join CADLICITACAO z on z.NUMLIC = l.NUMLIC where z.DTENVIO_TCE is null and "
            "l.ESPECIETCE = '4' and l.COMP = '3' and l.EMPRESA in (select EMPRESA from "
            "TABEMPREL where GRUPO = 1) order by l.NUMLIC"));
    ASSERT_EQ(tender.size(), 1);
    const QStringList key = tender.first().split(u'|');
    execute(QStringLiteral("delete from CADPRO_FINAL where NUMLIC = ") + key.at(0));
    const auto run = validated(QStringLiteral("1"));
    ASSERT_TRUE(run);
    written(*run, {});

    const QByteArray number = key.at(1).toLatin1();
    const std::map<LicitaconFile, QList<int>> awardFields
            = {{LicitaconFile::LOTE, {7, 9, 10}}, {LicitaconFile::ITEM, {18, 19, 25, 26}}};
    for (const auto &[file, fields] : awardFields) {
        int lines = 0;
        for (const QByteArray &line : linesOf(run->outputFolder, file).mid(1)) {
            const QList<QByteArray> values = line.split('|');
            if (values.value(0) != number || values.value(1) != "2019")
                continue;
            ++lines;
            for (const int field : fields)
                EXPECT_EQ(values.value(field - 1), QByteArray()) << line.toStdString();
        }
        EXPECT_EQ(lines, 3) << LicitaconFiles::info(file).name.toStdString();
    }
    const QString tenderId = QStringLiteral("LICITAÇÃO: ") + key.at(2);
    for (const QString &finding :
         {QStringLiteral("LLO99|LOTE|") + tenderId + QStringLiteral(", LOTE: 1, VENCEDOR"),
          QStringLiteral("LIT99|ITEM|") + tenderId + QStringLiteral(", ITEM: 3, VENCEDOR"),
          QStringLiteral("ENV01|LICITACAO|") + tenderId + QStringLiteral(", ENVIO")})
        EXPECT_TRUE(findings().contains(finding)) << finding.toStdString();
    EXPECT_EQ(column(QStringLiteral("select case when DTENVIO_TCE is null then 'unsent' else "
                                    "'sent' end from CADLICITACAO where NUMLIC = ")
                     + key.at(0)),
              QStringList {QStringLiteral("unsent")});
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

// The fields of a line of each file in layout 1.4A.
const std::map<LicitaconFile, int> fieldsOf14A
        = {{LicitaconFile::PESSOAS, 20},      {LicitaconFile::COMISSAO, 7},
           {LicitaconFile::MEMCOMISSAO, 15},  {LicitaconFile::LICITACAO, 59},
           {LicitaconFile::LICITANTE, 10},    {LicitaconFile::DOTACAO_LIC, 6},
           {LicitaconFile::EVENTO_LIC, 15},   {LicitaconFile::DOCUMENTO_LIC, 9},
           {LicitaconFile::LOTE, 15},         {LicitaconFile::ITEM, 31},
           {LicitaconFile::PROPOSTA, 12},     {LicitaconFile::LOTE_PROP, 13},
           {LicitaconFile::ITEM_PROP, 17},    {LicitaconFile::CONTRATO, 24},
           {LicitaconFile::DOTACAO_CON, 9},   {LicitaconFile::EVENTO_CON, 14},
           {LicitaconFile::DOCUMENTO_CON, 9}, {LicitaconFile::RESPONSAVEL_CON, 14},
           {LicitaconFile::LOTE_CON, 8},      {LicitaconFile::ITEM_CON, 13},
           {LicitaconFile::ALTERACAO, 21}};

// Control characters in every text the database stores (ControlCharacterPlanting: every text
// column of every table of the schema, the entity's CNPJ and name of the header included) leave
// each file with the clean run's number of records, one line each with its layout's fields,
// ended by its one CR LF and holding no other control character, under a header that counts
// them.
TEST_F(LicitaconItemSample, ControlCharactersInEveryStoredTextLeaveEachRecordOneLine)
{
    const QString cleanFolder = write(filesWithRecords);
    ASSERT_FALSE(cleanFolder.isEmpty());
    EXPECT_TRUE(ControlCharacterPlanting::plant(*connection).contains(u"TABEMPRESA.CGC"));
    const QString folder = write(filesWithRecords);
    ASSERT_FALSE(folder.isEmpty());
    for (const LicitaconFile file : filesWithRecords) {
        const QString name = LicitaconFiles::info(file).fileName();
        SCOPED_TRACE(name.toStdString());
        QFile written(folder + name);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        QList<QByteArray> lines = written.readAll().split('\n');
        ASSERT_TRUE(lines.last().isEmpty());
        lines.removeLast();
        const QList<QByteArray> cleanLines = linesOf(cleanFolder, file);
        // The bid files' statements compare stored texts with texts they build themselves, so
        // planted values let one more bidder of a tender through: their count is not compared.
        if (file != LicitaconFile::LOTE_PROP && file != LicitaconFile::ITEM_PROP) {
            EXPECT_EQ(lines.size(), cleanLines.size())
                    << "clean:\n"
                    << cleanLines.join('\n').toStdString() << "\nplanted:\n"
                    << lines.join('\n').toStdString();
        }
        EXPECT_TRUE(lines.value(0).endsWith('|' + QByteArray::number(lines.size()) + '\r'));
        for (const QByteArray &line : lines) {
            EXPECT_TRUE(ControlCharacterPlanting::holdsOnlyItsLineEnd(line)) << line.toStdString();
        }
        for (const QByteArray &record : lines.mid(1))
            EXPECT_EQ(record.count('|') + 1, fieldsOf14A.at(file)) << record.toStdString();
    }
}

// A value the court refuses, planted in the sample, and the findings it must give.
struct RefusedValue
{
    const char *what;
    QStringList plant;
    QStringList findings;
};

// Every refused value is a finding naming the tender, contract or person; every file is still
// written, each line with its layout's fields, and the run ends as one with errors.
TEST_F(LicitaconItemSample, RefusedValuesAreFindingsAndEveryLineIsStillWritten)
{
    // Unsent tenders of group 1 other than invitations (whose bids the proposal files keep),
    // newest first, with their process codes.
    const QString unsent = QStringLiteral(
            "from CADLIC l inner join CADLICITACAO z on z.NUMLIC = l.NUMLIC where z.ENVIOU_TCE "
            "is null and l.ESPECIETCE <> '4' and l.EMPRESA in (select EMPRESA from TABEMPREL "
            "where GRUPO = 1) order by l.NUMLIC desc");
    const QStringList tenders = column(QStringLiteral("select l.NUMLIC ") + unsent);
    const QStringList procLics = column(QStringLiteral("select l.PROCLIC ") + unsent);
    ASSERT_GE(tenders.size(), 7);
    const auto tenderId = [&procLics](int index) {
        return QStringLiteral("LICITAÇÃO: ") + procLics.at(index);
    };
    const auto setModality = [&tenders](int index, const char *value) {
        return QStringList {QStringLiteral("update CADLIC set ESPECIETCE = %1 where NUMLIC = %2")
                                    .arg(QLatin1String(value), tenders.at(index)),
                            QStringLiteral("update CADLICITACAO set ESPECIETCE = %1 where "
                                           "NUMLIC = %2")
                                    .arg(QLatin1String(value), tenders.at(index))};
    };
    // A contract of a tender whose modality stays valid.
    const QString contract = column(QStringLiteral("select first 1 c.CODIGO from CONTRATOS c where "
                                                   "c.ENVIOU_TCE is null and c.NUMLIC "
                                                   "not in (select z.NLICITACAO from CADLICITACAO "
                                                   "z where z.NUMLIC in (%1)) order by "
                                                   "c.CODIGO")
                                            .arg(tenders.mid(0, 4).join(u',')))
                                     .value(0);
    ASSERT_FALSE(contract.isEmpty());
    // Numbered by the first four characters of its code when the parameter says so.
    const QString contractId
            = column(QStringLiteral("select 'CONTRATO: ' || case when (select first 1 "
                                    "trim(CONTRATO_PAD) from KOVAL_PARAM) = 'C' then substring("
                                    "CODIGO from 1 for 4) else CONTRATONUM end || '/' || ANO from "
                                    "CONTRATOS where CODIGO = '%1'")
                             .arg(contract))
                      .value(0);
    // Three participants of unsent invitations who hold an unsent contract: they are in every
    // file that writes a person's document number.
    const QStringList persons = column(QStringLiteral(
            "select distinct g.CODIF from PROLICS g inner join CADLIC l on l.NUMLIC = g.NUMLIC "
            "inner join CADLICITACAO z on z.NUMLIC = l.NUMLIC where z.ENVIOU_TCE is null and "
            "l.ESPECIETCE = '4' and g.IDENTIFIC = 'CONVIDADO E PARTICIPANTE' and exists (select "
            "1 from CONTRATOS c where c.CODIF = g.CODIF and c.ENVIOU_TCE is null) order by 1"));
    ASSERT_GE(persons.size(), 3);
    const auto personFindings = [this](const QString &codif) {
        const QString id
                = QStringLiteral("FORNECEDOR: %1, NOME: ").arg(codif)
                  + column(QStringLiteral("select NOME from DESFOR where CODIF = %1").arg(codif))
                            .value(0);
        QStringList expected;
        for (const char *file :
             {"PESSOAS", "LICITANTE", "PROPOSTA", "LOTE_PROP", "ITEM_PROP", "CONTRATO"})
            expected << QStringLiteral("NRDOC|") + QLatin1String(file) + u'|' + id;
        return expected;
    };
    const auto setDocument = [](const QString &codif, const char *codTip, const char *number) {
        return QStringList {QStringLiteral("update DESFOR set CODTIP = '%1', AUDESP_NUMERO = "
                                           "'%2', INSMF = '%2' where CODIF = %3")
                                    .arg(QLatin1String(codTip), QLatin1String(number))
                                    .arg(codif)};
    };
    const QList<RefusedValue> cases = {
            {"modality empty",
             setModality(0, "''"),
             {QStringLiteral("MODAL|LICITACAO|") + tenderId(0)}},
            {"modality X",
             setModality(1, "'X'"),
             {QStringLiteral("MODAL|LICITACAO|") + tenderId(1)}},
            {"modality 23",
             setModality(2, "'23'"),
             {QStringLiteral("MODAL|LICITACAO|") + tenderId(2)}},
            {"modality null",
             setModality(3, "null"),
             {QStringLiteral("MODAL|LICITACAO|") + tenderId(3)}},
            {"letters for a company's number", setDocument(persons.at(0), "01", "ABCDEFGHIJKLMN"),
             personFindings(persons.at(0))},
            {"three digits for a person's number", setDocument(persons.at(1), "02", "123"),
             personFindings(persons.at(1))},
            {"eleven digits for a company's number",
             setDocument(persons.at(2), "01", "12345678901"), personFindings(persons.at(2))},
            {"no estimated value",
             {QStringLiteral("update CADLIC set VALOR = null where NUMLIC = ") + tenders.at(4)},
             {QStringLiteral("LIC42|LICITACAO|") + tenderId(4)}},
            {"no realisation date",
             {QStringLiteral("update CADLIC set DTREAL = null where NUMLIC = ") + tenders.at(5)},
             {QStringLiteral("LIC46|LICITACAO|") + tenderId(5)}},
            {"an event without date",
             {QStringLiteral("update KOVAL_EVENTO set DT_EVENTO = null where TIPO = 'L' and "
                             "SQ_EVENTO = 1 and NUMLIC = (select NLICITACAO from CADLICITACAO "
                             "where NUMLIC = %1)")
                      .arg(tenders.at(6))},
             {QStringLiteral("LEV07|EVENTO_LIC|") + tenderId(6) + QStringLiteral(", EVENTO: 1")}},
            {"a contract without start",
             {QStringLiteral("update CONTRATOS set VIGENI = null where CODIGO = '%1'")
                      .arg(contract)},
             {QStringLiteral("CON11|CONTRATO|") + contractId}},
    };
    for (const RefusedValue &value : cases) {
        for (const QString &sql : value.plant)
            execute(sql);
    }

    QList<LicitaconFile> allFiles;
    for (const LicitaconFileInfo &info : LicitaconFiles::all())
        allFiles << info.file;
    const QString folder = write(allFiles);
    ASSERT_FALSE(folder.isEmpty());

    const QStringList found = findings();
    for (const RefusedValue &value : cases) {
        for (const QString &finding : value.findings)
            EXPECT_TRUE(found.contains(finding))
                    << value.what << ": " << finding.toStdString() << "\nlogged:\n"
                    << found.join(u'\n').toStdString();
    }
    for (const LicitaconFileInfo &info : LicitaconFiles::all()) {
        const QList<QByteArray> lines = linesOf(folder, info.file);
        ASSERT_FALSE(lines.isEmpty()) << info.name.toStdString();
        EXPECT_EQ(lines.first().count('|'), 5) << info.name.toStdString();
        const int fields = fieldsOf14A.count(info.file) ? fieldsOf14A.at(info.file) : 0;
        EXPECT_EQ(lines.size() > 1, fields > 0) << info.name.toStdString();
        for (const QByteArray &line : lines.mid(1))
            EXPECT_EQ(line.count('|') + 1, fields)
                    << info.name.toStdString() << ": " << line.toStdString();
    }
    // The numbers are written as stored, every planted one in each of its files.
    for (const LicitaconFile file :
         {LicitaconFile::PESSOAS, LicitaconFile::LICITANTE, LicitaconFile::PROPOSTA,
          LicitaconFile::LOTE_PROP, LicitaconFile::ITEM_PROP, LicitaconFile::CONTRATO}) {
        const QByteArray text = linesOf(folder, file).join('\n');
        for (const char *number : {"|ABCDEFGHIJKLMN|", "|123|", "|12345678901|"})
            EXPECT_TRUE(text.contains(number))
                    << LicitaconFiles::info(file).name.toStdString() << " " << number;
    }
    EXPECT_EQ(sink.texts().value(sink.texts().size() - 1),
              QStringLiteral("Arquivos Gerados Com Erro, Clique em Visualizar Erros para "
                             "Conferir!"));
}

} // namespace
