#include "RecordingMessageSink.h"
#include "TenderFilesHarness.h"
#include "googletest.h"

#include "licitacon/contracts/AlteracaoFile.h"
#include "licitacon/contracts/DocumentoConFile.h"

#include "platform/db/Query.h"
#include "platform/text/Windows1252.h"

#include <QDir>

#include <iterator>
#include <map>
#include <set>

namespace {

// The writers of the contract files on licitacon.sql and licitacon_contracts.sql, entity 1 up to
// 31/07/2019 in layout "1.4A".
class ContractFilesTest : public testing::Test
{
protected:
    QByteArray write(LicitaconFile file) { return files.write(file); }

    TenderFilesHarness files {QStringLiteral("licitacon_contracts.sql")};
};

QByteArray lines(const QList<QByteArray> &records)
{
    QByteArray text;
    for (const QByteArray &record : records)
        text += record + "\r\n";
    return text;
}

// The contract files of entity 1 up to 31/07/2019, written by hand from the layouts.
QByteArray contrato()
{
    return TenderFilesHarness::header(6)
           // The object's and the readjustment's line breaks are removed: their lines joined.
           + lines({"8|2019|CNC|100|2019|C|000008|2019|J|12345678000190|01/03/2019|"
                    "31/12/2021|1234,50|01/03/2019|S|305|OBRA DA PRA\xC7"
                    "ACENTRAL||N||"
                    "33444555000166||S|",
                    "8|2019|CNC|400|2015|E|000008|2019|F|12345678909|01/06/2015|"
                    "31/12/2019|70,00|01/06/2015|N|1674|||N||||S|",
                    "123|2019|PRE|200|2019| |000123|2019|E|US-5544||30/11/2019|0,00|"
                    "15/04/2019|N||LOCA\xC7\xC3O||N||||N|",
                    "12|2019|PRE|1|2019|C|000012|2019|J|12345678000190|01/04/2019|"
                    "31/12/2019|15000,00|01/04/2019|N|274|||N||||S|",
                    "12|2019|PRE|3|2019|C|000012|2019|J|12345678000190|01/05/2019|"
                    "30/04/2020|900,00|01/05/2019|N|365|||N||||S|"});
}

QByteArray dotacaoCon()
{
    // The contracts of tender 12 have no type: they generate expense, as CONTRATO writes them,
    // and have no budget line.
    return TenderFilesHarness::header(5)
           + lines({"8|2019|CNC|400|2015|E|||", "8|2019|CNC|100|2019|C|1005|10040|449051",
                    "12|2019|PRE|1|2019|C|||", "12|2019|PRE|3|2019|C|||"});
}

QByteArray responsavelCon()
{
    return TenderFilesHarness::header(3)
           + lines({"8|2019|CNC|100|2019|C|F|98765432100|F|01/03/2019|31/12/2021|||",
                    "8|2019|CNC|100|2019|C|P||G|01/03/2019|31/12/2021|||"});
}

QByteArray eventoCon()
{
    return TenderFilesHarness::header(10)
           + lines({"123|2019|PRE|200|2019| |2|TAD|02/05/2019|||T1||",
                    "12|2019|PRE|1|2019|C|2|CON|30/06/2019|||||",
                    "8|2019|CNC|100|2019|C|4|APO|05/06/2019|||AP-119||",
                    "8|2019|CNC|100|2019|C|5|APO|11/04/2019|||12019||",
                    "8|2019|CNC|100|2019|C|6|CON|20/07/2019|||||",
                    "8|2019|CNC|100|2019|C|9|PUB|02/03/2019|DOE||||",
                    "8|2019|CNC|100|2019|C|2|TAD|10/04/2019|DOE||12019||",
                    "8|2019|CNC|100|2019|C|3|TAD|10/05/2019|DOE||22019||",
                    "8|2019|CNC|100|2019|C|7|ORD|05/03/2019|MUR||||"});
}

QByteArray documentoCon()
{
    // The closing events "CON - Concluído" have their lines, without document.
    return TenderFilesHarness::header(16)
           + lines({"8|2019|CNC|100|2019|C|1|CTR|", "8|2019|CNC|100|2019|C|4|APO|",
                    "8|2019|CNC|100|2019|C|5|APO|", "8|2019|CNC|100|2019|C|6||",
                    "8|2019|CNC|100|2019|C|8|ODC|",
                    "8|2019|CNC|100|2019|C|2|TAD|Contrato_K100_19_2.pdf",
                    "8|2019|CNC|100|2019|C|3|TAD|Contrato_K100_19_3.pdf",
                    "8|2019|CNC|100|2019|C|7|OIS|Contrato_K100_19_7.pdf",
                    "8|2019|CNC|100|2019|C|9|EXT|Contrato_K100_19_9.txt",
                    "8|2019|CNC|400|2015|E|1|CTR|", "123|2019|PRE|200|2019| |1|CTR|",
                    "123|2019|PRE|200|2019| |2|TAD|", "12|2019|PRE|1|2019|C|1|CTR|",
                    "12|2019|PRE|1|2019|C|2||", "12|2019|PRE|3|2019|C|1|CTR|"});
}

QByteArray loteCon()
{
    return TenderFilesHarness::header(2) + lines({"8|2019|CNC|100|2019|C|1|1234,50"});
}

QByteArray itemCon()
{
    return TenderFilesHarness::header(3)
           + lines({"8|2019|CNC|100|2019|C|1|1|2,00|300,25|600,50|25,00|80,50",
                    "8|2019|CNC|100|2019|C|1|2|1,00|634,00|634,00|0,00|0,00"});
}

QByteArray alteracao()
{
    return TenderFilesHarness::header(6)
           + lines({"123|2019|PRE|200|2019| |2|REN||212|500,00||||||||||",
                    "8|2019|CNC|100|2019|C|4|REF||||100,00|||||REAJUSTENEGATIVO||||",
                    "8|2019|CNC|100|2019|C|5|REN||365|1357,95||10,00||||||||",
                    "8|2019|CNC|100|2019|C|2|REN||365|1357,95||10,00||||||||",
                    "8|2019|CNC|100|2019|C|3|REN||364|1222,16|||10,00|||||||"});
}

TEST_F(ContractFilesTest, ContratoWritesEveryExportedContractByModalityAndTender)
{
    EXPECT_EQ(write(LicitaconFile::CONTRATO), contrato());
    // The contract without validity dates: its line has no start and no duration.
    EXPECT_EQ(files.findings(),
              QList<QString> {QStringLiteral("CON11|CONTRATO|CONTRATO: 200/2019")});
}

TEST_F(ContractFilesTest, DotacaoAndResponsavelConWriteBudgetLinesAndPersons)
{
    EXPECT_EQ(write(LicitaconFile::DOTACAO_CON), dotacaoCon());
    EXPECT_EQ(write(LicitaconFile::RESPONSAVEL_CON), responsavelCon());
    EXPECT_EQ(files.findings(),
              (QList<QString> {QStringLiteral("DTC07|DOTACAO_CON|CONTRATO: 400/2015"),
                               QStringLiteral("DTC07|DOTACAO_CON|CONTRATO: 1/2019"),
                               QStringLiteral("DTC07|DOTACAO_CON|CONTRATO: 3/2019"),
                               QStringLiteral("RCO08|RESPONSAVEL_CON|FORNECEDOR: 302, NOME: ANA "
                                              "GESTORA")}));
}

TEST_F(ContractFilesTest, EventoConWritesTheEventsUpToTheEndDateButContractsAndOrders)
{
    EXPECT_EQ(write(LicitaconFile::EVENTO_CON), eventoCon());
}

TEST_F(ContractFilesTest, DocumentoConSavesTheDocumentsItsEventsNeed)
{
    EXPECT_EQ(write(LicitaconFile::DOCUMENTO_CON), documentoCon());
    // A term's document with content is saved, an empty one and an order's are not, and an
    // extract's empty document leaves an empty file.
    EXPECT_EQ(files.savedDocument(QStringLiteral("Contrato_K100_19_2.pdf")),
              QByteArray("TERMO ADITIVO ASSINADO"));
    EXPECT_EQ(files.savedDocument(QStringLiteral("Contrato_K100_19_3.pdf")), QByteArray("(none)"));
    EXPECT_EQ(files.savedDocument(QStringLiteral("Contrato_K100_19_7.pdf")), QByteArray("(none)"));
    EXPECT_EQ(files.savedDocument(QStringLiteral("Contrato_K100_19_9.txt")), QByteArray(""));
}

// The court code of a stored event or document type: its first three characters, "___" none.
QString courtCode(const QString &stored)
{
    const QString code = stored.left(3);
    return code == u"___" ? QString() : code;
}

// DOCUMENTO_CON has a line for every event of an exported contract dated up to the end date,
// but for an event whose whole type is "CON": a described closing ("CON - Concluído") keeps its
// line. The lines are recomputed from the stored events, their first eight fields: the
// contract's six (as CONTRATO writes them), the sequence when the event has a code, the
// document's code. Rows alike in every column of a line (an event stored twice, a document
// stored twice) are one line, but the header counts every joined row of an event: one per
// document, one for an event without any (each is tied to at most one amendment).
TEST_F(ContractFilesTest, DocumentoConLeavesOutOnlyEventsWhoseWholeTypeIsCon)
{
    files.run.database.run(QStringLiteral(
            "INSERT INTO KOVAL_EVENTO (CODEVENTO, TIPO, CONTRATO, SQ_EVENTO, TIPO_EVENTO, "
            "TIPO_DOCUMENTO, DT_EVENTO) VALUES (3011, 'C', 'K100/19', 11, 'CON', '___', "
            "'2019-07-25');"
            "INSERT INTO KOVAL_EVENTO (CODEVENTO, TIPO, CONTRATO, SQ_EVENTO, TIPO_EVENTO, "
            "TIPO_DOCUMENTO, DT_EVENTO) VALUES (3060, 'C', 'C003/19', 2, 'CON - Concluído', "
            "'EXT - Extrato', '2019-07-01');"
            "INSERT INTO KOVAL_EVENTO (CODEVENTO, TIPO, CONTRATO, SQ_EVENTO, TIPO_EVENTO, "
            "TIPO_DOCUMENTO, DT_EVENTO) VALUES (3061, 'C', 'C003/19', 3, 'CON', 'EXT - Extrato', "
            "'2019-07-02');"
            "INSERT INTO KOVAL_EVENTO (CODEVENTO, TIPO, CONTRATO, SQ_EVENTO, TIPO_EVENTO, "
            "TIPO_DOCUMENTO, DT_EVENTO) VALUES (3062, 'C', 'K200/19', 3, 'CONCLUSÃO', '___', "
            "'2019-07-03');"
            "INSERT INTO KOVAL_EVENTO (CODEVENTO, TIPO, CONTRATO, SQ_EVENTO, TIPO_EVENTO, "
            "TIPO_DOCUMENTO, DT_EVENTO) VALUES (3063, 'C', 'C003/19', 4, 'CON - Concluído', "
            "'___', '2019-08-01');"
            // The signing of K100/19 stored again on another day, and the order of K100/19
            // with its empty document stored twice.
            "INSERT INTO KOVAL_EVENTO (CODEVENTO, TIPO, CONTRATO, SQ_EVENTO, TIPO_EVENTO, "
            "TIPO_DOCUMENTO, DT_EVENTO) VALUES (3064, 'C', 'K100/19', 1, 'ASS - Assinatura', "
            "'CTR - Contrato', '2019-03-02');"
            "INSERT INTO KOVAL_DOCUMENTO (CODEVENTO, TITULO, VEICPUB, ARQDIGITAL, TPARQDIGITAL) "
            "VALUES (3007, 'ORDEM DE INÍCIO', 'MUR', NULL, 'pdf')"));
    // The exported contracts' first six fields, as in contrato().
    const std::map<QString, QString> exported
            = {{QStringLiteral("K100/19"), QStringLiteral("8|2019|CNC|100|2019|C")},
               {QStringLiteral("K400/15"), QStringLiteral("8|2019|CNC|400|2015|E")},
               {QStringLiteral("K200/19"), QStringLiteral("123|2019|PRE|200|2019| ")},
               {QStringLiteral("C001/19"), QStringLiteral("12|2019|PRE|1|2019|C")},
               {QStringLiteral("C003/19"), QStringLiteral("12|2019|PRE|3|2019|C")}};
    // Each event's documents: extension and content.
    std::multimap<int, QString> documents;
    Query stored(files.run.database.connection(),
                 QStringLiteral("select CODEVENTO, TPARQDIGITAL, coalesce(cast(ARQDIGITAL as "
                                "varchar(100)), '<null>') from KOVAL_DOCUMENTO"));
    stored.execute();
    while (stored.next())
        documents.emplace(stored.value(0).toInt(),
                          stored.value(1).toString() + u'|' + stored.value(2).toString());
    Query events(files.run.database.connection(),
                 QStringLiteral("select CONTRATO, SQ_EVENTO, TIPO_EVENTO, TIPO_DOCUMENTO, "
                                "cast(DT_EVENTO as varchar(10)), CODEVENTO from KOVAL_EVENTO "
                                "where TIPO = 'C'"));
    events.execute();
    std::set<QString> distinctRows;
    qsizetype joinedRows = 0;
    while (events.next()) {
        const auto contract = exported.find(events.value(0).toString());
        const QString type = events.value(2).toString();
        QString bareType = type;
        while (bareType.endsWith(u' '))
            bareType.chop(1);
        const bool wholeCon = bareType == u"CON";
        if (contract == exported.end() || events.value(4).toString() > u"2019-07-31" || wholeCon)
            continue;
        const QString sequence = courtCode(type).isEmpty() ? QString() : events.value(1).toString();
        const QString line
                = contract->second + u'|' + sequence + u'|' + courtCode(events.value(3).toString());
        const auto [first, last] = documents.equal_range(events.value(5).toInt());
        joinedRows += first == last ? 1 : std::distance(first, last);
        if (first == last)
            distinctRows.insert(line + u'#');
        for (auto document = first; document != last; ++document)
            distinctRows.insert(line + u'#' + document->second);
    }
    QStringList expected;
    for (const QString &row : distinctRows)
        expected << row.section(u'#', 0, 0);
    expected.sort();

    QStringList written = Windows1252::decode(write(LicitaconFile::DOCUMENTO_CON))
                                  .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    const QString header = written.takeFirst();
    for (QString &line : written)
        line = line.section(u'|', 0, 7);
    written.sort();
    EXPECT_EQ(written, expected);
    EXPECT_EQ(header.section(u'|', -1), QString::number(joinedRows + 1)) << header.toStdString();
    EXPECT_GT(joinedRows, expected.size());
    EXPECT_TRUE(expected.contains(QStringLiteral("12|2019|PRE|3|2019|C|2|EXT")));
    EXPECT_FALSE(expected.contains(QStringLiteral("12|2019|PRE|3|2019|C|3|EXT")));
    EXPECT_EQ(expected.count(QStringLiteral("8|2019|CNC|100|2019|C|1|CTR")), 1);
}

TEST_F(ContractFilesTest, LoteAndItemConTakeTheBatchItemsOfContractsValidAfter2015)
{
    EXPECT_EQ(write(LicitaconFile::LOTE_CON), loteCon());
    EXPECT_EQ(write(LicitaconFile::ITEM_CON), itemCon());
}

TEST_F(ContractFilesTest, AlteracaoWritesRenewalsAgainstTheValueBeforeThem)
{
    EXPECT_EQ(write(LicitaconFile::ALTERACAO), alteracao());
}

TEST_F(ContractFilesTest, ContractCodeNumbersEveryContractFileUnderContratoPadC)
{
    files.run.runValue.parameters.vCampoContratoLic
            = QStringLiteral("SUBSTRING(a.CODIGO FROM 1 FOR 4)");
    EXPECT_TRUE(write(LicitaconFile::CONTRATO).contains("\r\n8|2019|CNC|K100|2019|C|"));
    EXPECT_TRUE(write(LicitaconFile::EVENTO_CON).contains("\r\n8|2019|CNC|K100|2019|C|4|APO|"));
    EXPECT_TRUE(write(LicitaconFile::ALTERACAO).contains("\r\n8|2019|CNC|K100|2019|C|3|REN|"));
}

TEST_F(ContractFilesTest, LayoutThirteenEndsResponsavelAndAlteracaoSooner)
{
    files.run.runValue.Layout = QStringLiteral("1.3");
    EXPECT_TRUE(write(LicitaconFile::RESPONSAVEL_CON)
                        .contains("\r\n8|2019|CNC|100|2019|C|F|98765432100|F|01/03/2019|"
                                  "31/12/2021\r\n"));
    EXPECT_TRUE(write(LicitaconFile::ALTERACAO)
                        .contains("\r\n8|2019|CNC|100|2019|C|3|REN||364|1222,16|||10,00|||\r\n"));
    // The consortium is written in layout "1.4A" only.
    EXPECT_TRUE(write(LicitaconFile::CONTRATO)
                        .contains("|OBRA DA PRA\xC7"
                                  "ACENTRAL||N||||S|\r\n"));
}

TEST_F(ContractFilesTest, AnOddTenderNumberAndAnItemWithoutNumberAreWrittenAndLogged)
{
    files.run.database.run(QStringLiteral(
            "UPDATE CADLICITACAO SET PROCLIC = '0A0123/19' WHERE NLICITACAO = 181;"
            "UPDATE CONTRATOS SET PROCLIC = '0A0123/19' WHERE CODIGO = 'K200/19';"
            "INSERT INTO CONTRATOSITEMLICIT (CONTRATO, ITEM, LOTELIC, QTD, VLUNIT, VLTOTAL) "
            "VALUES ('K100/19', NULL, 1, 1, 5, 5.00)"));

    // The process number of a contract without CADLIC is no whole number: written as stored.
    EXPECT_TRUE(write(LicitaconFile::CONTRATO)
                        .contains("\r\n0A0123|2019|PRE|200|2019| |0A0123|2019|E|US-5544||"
                                  "30/11/2019|0,00|15/04/2019|N||LOCA\xC7\xC3O||N||||N|\r\n"));
    EXPECT_TRUE(write(LicitaconFile::ALTERACAO)
                        .contains("\r\n0A0123|2019|PRE|200|2019| |2|REN||212|500,00|||"));
    EXPECT_TRUE(write(LicitaconFile::ITEM_CON)
                        .contains("\r\n8|2019|CNC|100|2019|C|1||1,00|5,00|5,00|0,00|0,00\r\n"));
    EXPECT_EQ(files.findings(),
              (QList<QString> {QStringLiteral("NRLIC|CONTRATO|CONTRATO: 200/2019"),
                               QStringLiteral("NRLIC|ALTERACAO|CONTRATO: 200/2019"),
                               QStringLiteral("ICON08|ITEM_CON|CONTRATO: 100/2019")}));
    EXPECT_EQ(files.findingTexts().value(0),
              QStringLiteral("NRLIC|Número da licitação não é um número inteiro: \"0A0123\".|"
                             "INFORME NO MODULO COMPRAS MENU 04.LICITAÇÕES > 04.11.CADASTRO DE "
                             "CONTRATOS, INFORME O PROCESSO DA LICITAÇÃO."));
}

TEST(AlteracaoValuesTest, OperationCodesAndPercentages)
{
    const struct
    {
        QString stored, code;
    } operations[] = {{"1", "ACA"},  {"12", "REF"}, {"13", "REN"}, {"17", "SGE"},
                      {"99", "OUT"}, {"18", "OUT"}, {"", "OUT"},   {"01", "OUT"}};
    for (const auto &operation : operations)
        EXPECT_EQ(AlteracaoFile::operationCode(operation.stored), operation.code)
                << operation.stored.toStdString();
    const Decimal base(135795, 2);
    EXPECT_EQ(AlteracaoFile::percentDifference(base, Decimal(122216, 2), base), "10,00");
    EXPECT_EQ(AlteracaoFile::percentDifference(Decimal(1, 0), Decimal(3, 0), Decimal(3, 0)),
              "-66,67");
    EXPECT_EQ(AlteracaoFile::percentDifference(Decimal(5, 0), Decimal(), Decimal()), "");
}

TEST(DocumentoConSkipTest, OnlyEmptyDocumentsOfTheListedEventsAreLeftUnsaved)
{
    const struct
    {
        QByteArray content;
        QString event, document;
        bool skipped;
    } cases[] = {{"", "ORD", "OIS", true},   {"", "PUB", "EXT", false}, {"", "TAD", "TAD", true},
                 {"x", "TAD", "TAD", false}, {"", "TAD", "APO", false}, {"", "APO", "APO", true},
                 {"x", "ORD", "OIS", false}, {" \r\n", "RES", "", true}};
    for (const auto &c : cases)
        EXPECT_EQ(DocumentoConFile::skipped(c.content, c.event, c.document), c.skipped)
                << c.event.toStdString() << '/' << c.document.toStdString();
}

// A whole run on the fixture: the 22 files, the findings of every file and the marks.
class LicitaconGoldenRunTest : public testing::Test
{
protected:
    LicitaconRunController::Outcome runUpTo(const QDate &end)
    {
        files.run.runValue.end = end;
        return files.run.controller.GERA_LICITACON(files.run.runValue);
    }
    QByteArray file(const QString &name) const { return files.run.outputBytes(name); }

    RecordingMessageSink sink;
    TenderFilesHarness files {QStringLiteral("licitacon_contracts.sql")};
};

// The persons, members and tenders files of the golden run, written by hand from their layouts.
QByteArray pessoas()
{
    // The member and contracted supplier 102 and the contractors 101 and 303 (no municipality
    // matches their city), the responsible persons 301 and 302 of the contracts.
    const QByteArray zeros30(30, '0');
    return TenderFilesHarness::header(6)
           + lines({"P|||ANA GESTORA||" + zeros30 + "||||||||||00000|||00000000|",
                    "J|12345678000190|J|CONSTRUTORA ALVORADA LTDA||" + zeros30
                            + "|||||||RS|||00000|||00000000|",
                    "F|12345678909|F|JO\xC3O DA SILVA||" + zeros30
                            + "|||||||RS|||00000|||00000000|",
                    "E|US-5544|F|OVERSEAS BUILDERS LLC||" + zeros30 + "||||||||||00000|||00000000|",
                    "F|987.654.321-00|F|PEDRO FISCAL||" + zeros30 + "||||||||||00000|||00000000|"});
}

QByteArray memcomissao()
{
    return TenderFilesHarness::header(2)
           + lines({"7|2019|P|F|12345678909|Presidente|E|P|02/01/2019|12/2|19.1||||"});
}

QByteArray licitacao()
{
    // Tender 30's latest event up to the end date is its publication; tender 10 closed in May.
    // Tender 80 has no documented event and 40 was sent.
    return TenderFilesHarness::header(3)
           + TenderFilesHarness::lineOf(
                   59, {{1, "30"},    {2, "2019"}, {3, "PRD"},    {4, "8"},
                        {5, "2019"},  {6, "E"},    {7, "000030"}, {8, "19"},
                        {9, "OUS"},   {10, "INT"}, {11, "NSA"},   {12, "I"},
                        {14, "LT"},   {15, "N"},   {29, "N"},     {33, "MEDICAMENTOS"},
                        {42, "0,00"}, {45, "N"},   {49, "S"},     {55, "N"},
                        {59, "N"}})
           + TenderFilesHarness::lineOf(59, {{1, "12"},
                                             {2, "2019"},
                                             {3, "PRE"},
                                             {4, "7"},
                                             {5, "2019"},
                                             {6, "P"},
                                             {7, "000012"},
                                             {8, "19"},
                                             {9, "CSE"},
                                             {10, "ADH"},
                                             {11, "MPR"},
                                             {12, "I"},
                                             {14, "LT"},
                                             {15, "N"},
                                             {17, "N"},
                                             {29, "N"},
                                             {33, "MATERIAL DE EXPEDIENTE"},
                                             {42, "0,00"},
                                             {43, "N"},
                                             {45, "N"},
                                             {49, "S"},
                                             {55, "N"},
                                             {59, "N"}});
}

TEST_F(LicitaconGoldenRunTest, WritesThe22FilesLogsTheFindingsAndMarksWhatClosed)
{
    const auto outcome = runUpTo(QDate(2019, 7, 31));

    const QByteArray empty = TenderFilesHarness::header(1);
    const std::map<QString, QByteArray> expected
            = {{QStringLiteral("PESSOAS.txt"), pessoas()},
               {QStringLiteral("MEMBROCONS.txt"), empty},
               {QStringLiteral("COMISSAO.txt"),
                TenderFilesHarness::header(2)
                        + lines({"7|2019|P|02/01/2019|02/01/2019|31/12/2019|"
                                 "Comissao_7_12-20191.pdf"})},
               {QStringLiteral("MEMCOMISSAO.txt"), memcomissao()},
               {QStringLiteral("LICITACAO.txt"), licitacao()},
               {QStringLiteral("LICITANTE.txt"), empty},
               {QStringLiteral("DOTACAO_LIC.txt"), empty},
               {QStringLiteral("EVENTO_LIC.txt"),
                TenderFilesHarness::header(5)
                        + lines({"30|2019|PRD|1|INT|PUB|02/04/2019|||P|||D||",
                                 "30|2019|PRD|2|ADH|ANO|15/09/2019|||P|||D||",
                                 "12|2019|PRE|1|INT|PUB|10/03/2019|||P|||D||",
                                 "12|2019|PRE|2|ADH|ENC|20/05/2019|||P|||D||"})},
               {QStringLiteral("DOCUMENTO_LIC.txt"), empty},
               {QStringLiteral("LOTE.txt"), empty},
               {QStringLiteral("ITEM.txt"), empty},
               {QStringLiteral("PROPOSTA.txt"), empty},
               {QStringLiteral("LOTE_PROP.txt"), empty},
               {QStringLiteral("ITEM_PROP.txt"), empty},
               {QStringLiteral("CONTRATO.txt"), contrato()},
               {QStringLiteral("DOTACAO_CON.txt"), dotacaoCon()},
               {QStringLiteral("EVENTO_CON.txt"), eventoCon()},
               {QStringLiteral("DOCUMENTO_CON.txt"), documentoCon()},
               {QStringLiteral("RESPONSAVEL_CON.txt"), responsavelCon()},
               {QStringLiteral("LOTE_CON.txt"), loteCon()},
               {QStringLiteral("ITEM_CON.txt"), itemCon()},
               {QStringLiteral("ALTERACAO.txt"), alteracao()}};
    ASSERT_EQ(expected.size(), std::size_t(LicitaconFiles::Count));
    for (const LicitaconFileInfo &info : LicitaconFiles::all())
        EXPECT_EQ(file(info.fileName()), expected.at(info.fileName()))
                << info.fileName().toStdString();
    // Beside them only the documents of the contract events: the additive term's and the
    // extract's empty one; the run's lock is gone.
    QStringList written = QDir(files.run.outputFolder).entryList(QDir::Files);
    for (const LicitaconFileInfo &info : LicitaconFiles::all())
        written.removeOne(info.fileName());
    EXPECT_EQ(written, (QStringList {QStringLiteral("Contrato_K100_19_2.pdf"),
                                     QStringLiteral("Contrato_K100_19_9.txt")}));

    EXPECT_EQ(files.findings(),
              (QList<QString> {
                      QStringLiteral("PES02|PESSOAS|FORNECEDOR: 302, NOME: ANA GESTORA"),
                      QStringLiteral("PES14|PESSOAS|FORNECEDOR: 101, NOME: CONSTRUTORA ALVORADA "
                                     "LTDA"),
                      QStringLiteral("PES14|PESSOAS|FORNECEDOR: 102, NOME: JOÃO DA SILVA"),
                      QStringLiteral("PES13|PESSOAS|FORNECEDOR: 303, NOME: OVERSEAS BUILDERS LLC"),
                      // The person's number is written with its points and dash.
                      QStringLiteral("NRDOC|PESSOAS|FORNECEDOR: 301, NOME: PEDRO FISCAL"),
                      QStringLiteral("COM00|COMISSAO|COMISSÃO: 7"),
                      QStringLiteral("LIC42|LICITACAO|LICITAÇÃO: 000030/19"),
                      QStringLiteral("LIC42|LICITACAO|LICITAÇÃO: 000012/19"),
                      QStringLiteral("CON11|CONTRATO|CONTRATO: 200/2019"),
                      QStringLiteral("DTC07|DOTACAO_CON|CONTRATO: 400/2015"),
                      QStringLiteral("DTC07|DOTACAO_CON|CONTRATO: 1/2019"),
                      QStringLiteral("DTC07|DOTACAO_CON|CONTRATO: 3/2019"),
                      QStringLiteral("RCO08|RESPONSAVEL_CON|FORNECEDOR: 302, NOME: ANA "
                                     "GESTORA")}));

    // Tender 10 and contracts C001/19 and K100/19 closed by July; tender 30 closes in
    // September; tender 80 is closed but has no documented event; the other contracts are open
    // or signed later.
    EXPECT_EQ(outcome.marked.tenders, 1);
    EXPECT_EQ(outcome.marked.contracts, 2);
    EXPECT_EQ(files.run.tenderMark(10), QStringLiteral("S 31/07/2019"));
    EXPECT_EQ(files.run.tenderMark(30), QStringLiteral("- -"));
    EXPECT_EQ(files.run.tenderMark(80), QStringLiteral("- -"));
    EXPECT_EQ(files.run.contractMark(QStringLiteral("C001/19")), QStringLiteral("S 31/07/2019"));
    EXPECT_EQ(files.run.contractMark(QStringLiteral("K100/19")), QStringLiteral("S 31/07/2019"));
    for (const char *open : {"C003/19", "K200/19", "K300/19", "K400/15"})
        EXPECT_EQ(files.run.contractMark(QString::fromLatin1(open)), QStringLiteral("- -")) << open;
}

TEST_F(LicitaconGoldenRunTest, ATenderBeforeTheFirstYearIsNotMarkedThoughClosed)
{
    files.run.runValue.parameters.vLicAno = 2020;
    runUpTo(QDate(2019, 7, 31));

    EXPECT_EQ(files.run.tenderMark(10), QStringLiteral("- -"));
    EXPECT_EQ(files.run.contractMark(QStringLiteral("K100/19")), QStringLiteral("S 31/07/2019"));
}

TEST_F(LicitaconGoldenRunTest, ALaterRunMarksWhatClosedSinceAndTheSameEndDateChangesNothing)
{
    runUpTo(QDate(2019, 7, 31));
    const auto september = runUpTo(QDate(2019, 9, 30));
    const auto again = runUpTo(QDate(2019, 9, 30));

    EXPECT_EQ(september.marked.tenders, 1);
    EXPECT_EQ(files.run.tenderMark(30), QStringLiteral("S 30/09/2019"));
    EXPECT_EQ(files.run.tenderMark(10), QStringLiteral("S 31/07/2019"));
    EXPECT_EQ(again.marked.tenders, 0);
    EXPECT_EQ(again.marked.contracts, 0);
}

TEST_F(LicitaconGoldenRunTest, AReleasedTenderAndContractAreExportedAndMarkedAgain)
{
    runUpTo(QDate(2019, 7, 31));
    runUpTo(QDate(2019, 7, 31));
    EXPECT_FALSE(file(QStringLiteral("CONTRATO.txt")).contains("\r\n8|2019|CNC|100|"));
    EXPECT_FALSE(file(QStringLiteral("LICITACAO.txt")).contains("\r\n12|2019|PRE|"));

    // The release of the sent-status list: the send marks and dates cleared.
    files.run.database.run(QStringLiteral(
            "UPDATE CADLICITACAO SET CADLIC = NULL, ENVIOU_TCE = NULL, DTENVIO_TCE = NULL WHERE "
            "NUMLIC = 10;"
            "UPDATE CONTRATOS SET ENVIOU_TCE = NULL, DTENVIO_TCE = NULL WHERE CODIGO = 'K100/19'"));
    const auto released = runUpTo(QDate(2019, 7, 31));

    EXPECT_TRUE(file(QStringLiteral("CONTRATO.txt")).contains("\r\n8|2019|CNC|100|2019|C|000008|"));
    EXPECT_TRUE(file(QStringLiteral("LICITACAO.txt")).contains("\r\n12|2019|PRE|"));
    EXPECT_EQ(released.marked.tenders, 1);
    EXPECT_EQ(released.marked.contracts, 1);
    EXPECT_EQ(files.run.tenderMark(10), QStringLiteral("S 31/07/2019"));
    EXPECT_EQ(files.run.contractMark(QStringLiteral("K100/19")), QStringLiteral("S 31/07/2019"));
}

} // namespace
