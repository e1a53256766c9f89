#include "LicitaconRunHarness.h"
#include "googletest.h"

#include "licitacon/LicitaconWriters.h"

#include "platform/db/Query.h"

#include "platform/text/Windows1252.h"

#include <QStringList>

#include <cstdlib>
#include <map>
#include <string>

namespace {

const QString header
        = QStringLiteral("87612826000190|01/01/2019|31/07/2019|05/08/2019|PREFEITURA MUNICIPAL|");

// The file a run writes for these record lines: the header with the count of lines and of the
// rows merged into a line before them, then the records, each ended by CR LF, in Windows-1252.
QByteArray fileOf(const QStringList &records, const QStringList &mergedRows = {})
{
    QString text = header + QString::number(records.size() + mergedRows.size() + 1)
                   + QStringLiteral("\r\n");
    for (const QString &record : records)
        text += record + QStringLiteral("\r\n");
    return Windows1252::encode(text);
}

// The records cut to their first fields, as the layout 1.3 writes them.
QStringList firstFields(const QStringList &records, int count)
{
    QStringList cut;
    for (const QString &record : records)
        cut.append(record.split(u'|').mid(0, count).join(u'|'));
    return cut;
}

// Tenders 50 to 59 of entity 1 with their items and bids; 40 (sent), 90 (no documented event)
// and 91 (of 2018, before the first tender year 2019) must give no line.
class LicitaconItemFilesTest : public testing::Test
{
protected:
    LicitaconItemFilesTest()
    {
        run.runValue.parameters.vLicAno = 2019;
        LicitaconWriters::registerIn(run.controller);
    }

    QByteArray write(LicitaconFile file)
    {
        run.controller.writeFiles(run.runValue, {file});
        return run.outputBytes(LicitaconFiles::info(file).fileName());
    }

    // "TIPO|ID|ERRO" of every finding logged, their blanks at the ends trimmed.
    QStringList findings()
    {
        QStringList found;
        ClientDataSet &log = run.cdsXML_Erros;
        for (log.First(); !log.Eof(); log.Next())
            found.append(log.FieldByName(u"TIPO").AsString().trimmed() + u'|'
                         + log.FieldByName(u"ID").AsString().trimmed() + u'|'
                         + log.FieldByName(u"ERRO").AsString().trimmed());
        return found;
    }

    LicitaconRunHarness run {{QStringLiteral("licitacon_items.sql")}};
};

const QStringList lote = {
        // Global works without batch outcome: one batch for all items, the final total
        // shared out among them and added up again.
        QStringLiteral("52|2019|CNC|1|Proposta para todos os itens|6000,00|5400,00||J|"
                       "12345678000190|||||"),
        QStringLiteral("54|2019|CNV|1|CANETA ESFEROGRÁFICA AZUL UN|20,00|19,00||J|"
                       "12345678000190|||||"),
        // CPC: no homologated value.
        QStringLiteral("55|2019|CPC|1|CANETA ESFEROGRÁFICA AZUL UN|30,00|||J|12345678000190|||||"),
        // Direct contract: the winner as the contracted party.
        QStringLiteral("51|2019|PRD|1|CONCRETO USINADO M3|520,00|||||J|12345678000190|||"),
        QStringLiteral("50|2019|PRE|1|CANETA ESFEROGRÁFICA AZUL UN|125,00|110,00||J|"
                       "12345678000190|||||"),
        QStringLiteral("50|2019|PRE|2|SERVIÇO DE MANUTENÇÃO HR|0,00|75,00||J|12345678000190|||||"),
        // Batch 1 accepted, refused and failed: the accepted row is written, the others
        // skipped.
        QStringLiteral("53|2019|PRE|1|LOTE DE INFORMÁTICA|300,00|300,00|A|J|12345678000190|||T||"),
        QStringLiteral("53|2019|PRE|2|LOTE DE MÓVEIS|150,00|90,00|A|J|12345678000190|||T||"),
        QStringLiteral("56|2019|PRE|1A|Proposta para todos os itens|10,00|||||||||"),
        QStringLiteral("57|2019|PRE||Proposta para todos os itens|10,00|||||||||"),
        // Two tenders numbered 58: the first of the batch.
        QStringLiteral("58|2019|PRE|1|CANETA ESFEROGRÁFICA AZUL UN|500,00|||||||||"),
};

// The rows of a batch or item that LOTE and ITEM merge into the line of the row before: still
// records of the header's count, which counts each distinct batch or item row as its estimated
// columns describe it.
const QStringList mergedRows = {
        QStringLiteral("53|2019|PRE|1, refused"),
        QStringLiteral("53|2019|PRE|1, failed"),
        QStringLiteral("58|2019|PRE|1 of tender 000059/19"),
};

TEST_F(LicitaconItemFilesTest, LoteWritesOneLinePerBatch)
{
    EXPECT_EQ(write(LicitaconFile::LOTE), fileOf(lote, mergedRows));
    EXPECT_EQ(run.observer.rows.value(0).state, ExportFileState::Incorrect);
}

// An item of a tender judged by item that belongs to a described batch: LOTE describes the
// product with its unit, the batch and its description stay out of it.
TEST_F(LicitaconItemFilesTest, LoteDescribesAnItemJudgedByItemByItsProduct)
{
    Query(run.database.connection(),
          QStringLiteral("update CADPROLIC set LOTELIC = '1' where NUMLIC = 50 and ITEM = 1"))
            .execute();
    Query(run.database.connection(),
          QStringLiteral("insert into CADLOTELIC (NUMLIC, LOTELIC, DESCR) values (50, '1', "
                         "'LOTE 1')"))
            .execute();

    // The line of tender 50, batch 1, reads "CANETA ESFEROGRÁFICA AZUL UN" as before.
    EXPECT_EQ(write(LicitaconFile::LOTE), fileOf(lote, mergedRows));
}

TEST_F(LicitaconItemFilesTest, LoteLogsBadBatchNumbersAndWinnersWithoutDocument)
{
    write(LicitaconFile::LOTE);

    EXPECT_EQ(findings(),
              (QStringList {
                      QStringLiteral("LOTE|LICITAÇÃO: 000056/19|Número do Lote da Licitação "
                                     "inválido: 1A."),
                      QStringLiteral("LOTE|LICITAÇÃO: 000056/19, LICITANTE: , NOME:|Número de "
                                     "Documento do Licitante Vencedor não Informado."),
                      QStringLiteral("LOTE|LICITAÇÃO: 000057/19|Número do Lote da Licitação não "
                                     "informado."),
                      QStringLiteral("LOTE|LICITAÇÃO: 000057/19, LICITANTE: , NOME:|Número de "
                                     "Documento do Licitante Vencedor não Informado."),
                      QStringLiteral("LOTE|LICITAÇÃO: 000058/19, LICITANTE: , NOME:|Número de "
                                     "Documento do Licitante Vencedor não Informado.")}));
}

TEST_F(LicitaconItemFilesTest, LoteOfLayout13EndsAfterTheTwelfthField)
{
    run.runValue.Layout = QStringLiteral("1.3");
    EXPECT_EQ(write(LicitaconFile::LOTE), fileOf(firstFields(lote, 12), mergedRows));
    EXPECT_TRUE(fileOf(firstFields(lote, 12), mergedRows)
                        .contains("52|2019|CNC|1|Proposta para todos os itens|6000,00|5400,00||J|"
                                  "12345678000190||\r\n"));
}

const QStringList item = {
        // Three items at 25 % BDI are one item "LOTE" at 25 %, their estimates added up.
        QStringLiteral("52|2019|CNC|1|1|1|LOTE|1,00|UN|6000,00|6000,00|15/02/2019|25,00|80,00|1|"
                       "COTACAO||5400,00|5400,00|22,00|70,00|E|||J|12345678000190|||||"),
        QStringLiteral("54|2019|CNV|1|1|1|CANETA ESFEROGRÁFICA AZUL|5,00|UN|4,00|20,00||||||A|3,80|"
                       "19,00|||M|||J|12345678000190|||N||"),
        QStringLiteral("55|2019|CPC|1|1|1|CANETA ESFEROGRÁFICA AZUL|2,00|UN|15,00|30,00|||||||||||"
                       "M|||J|12345678000190|||||"),
        QStringLiteral("51|2019|PRD|1|1|1|CONCRETO USINADO|20,00|M3|26,00|520,00|||||||||||M|||||"
                       "J|12345678000190|||"),
        QStringLiteral("50|2019|PRE|1|1|1|CANETA ESFEROGRÁFICA AZUL|10,00|UN|12,50|125,00||||||A|"
                       "11,00|110,00|||M|||J|12345678000190|||L||"),
        // No quantity: no homologated unit value.
        QStringLiteral("50|2019|PRE|2|2|2|SERVIÇO DE MANUTENÇÃO|0,00|H|8,00|0,00||||||A||75,00|||S|"
                       "||J|12345678000190|||L||"),
        QStringLiteral("53|2019|PRE|1|1|1|LOTE|1,00|UN|300,00|300,00|||||||300,00|300,00|||E|||J|"
                       "12345678000190|||||"),
        QStringLiteral("53|2019|PRE|2|2|2|LOTE|1,00|UN|150,00|150,00|||||||90,00|90,00|||E|||J|"
                       "12345678000190|||||"),
        QStringLiteral("56|2019|PRE|1A|1A|1A|LOTE|1,00|UN|10,00|10,00|||||||||||E|||||||||"),
        QStringLiteral("57|2019|PRE||||LOTE|1,00|UN|10,00|10,00|||||||||||E|||||||||"),
        // Of the two items numbered 58/1 the one with the larger estimate.
        QStringLiteral("58|2019|PRE|1|1|1|CANETA ESFEROGRÁFICA AZUL|1,00|UN|900,00|900,00||||||||"
                       "|||M|||||||||"),
};

TEST_F(LicitaconItemFilesTest, ItemWritesOneLinePerItem)
{
    EXPECT_EQ(write(LicitaconFile::ITEM), fileOf(item, mergedRows));
}

// Field 18 is the homologated total over the quantity, divided in exact decimals and rounded to
// the cent half away from zero: 12.005 and 15.685 both go up, as money is rounded elsewhere.
TEST_F(LicitaconItemFilesTest, ItemUnitValueIsTheExactQuotientRoundedHalfAwayFromZero)
{
    const struct
    {
        const char *total;
        QString unit;
        QString written;
    } cases[] = {{"120.05", "12,01", "120,05"},
                 {"156.85", "15,69", "156,85"},
                 {"156.84", "15,68", "156,84"},
                 {"0.05", "0,01", "0,05"},
                 {"0.04", "0,00", "0,04"}};
    for (const auto &c : cases) {
        Query(run.database.connection(),
              QStringLiteral("update CADPRO_FINAL set VATOF = %1 where NUMLIC = 50 and ITEMP = 1")
                      .arg(QString::fromLatin1(c.total)))
                .execute();
        const QStringList lines = Windows1252::decode(write(LicitaconFile::ITEM)).split("\r\n");
        QStringList fields;
        for (const QString &line : lines) {
            if (line.startsWith(u"50|2019|PRE|1|1|1|"))
                fields = line.split(u'|');
        }
        ASSERT_GT(fields.size(), 18) << c.total;
        EXPECT_EQ(fields.at(17), c.unit) << c.total;
        EXPECT_EQ(fields.at(18), c.written) << c.total;
    }
}

// Gives the tender `items` items of estimated total 157,33 at 25 % BDI, item i in batch
// (i - 1) % batches + 1 from firstBatch on (no batch when batches is 0), and sets its final
// totals to the cents given; answers the number of items of each batch as the files number it.
std::map<QString, qint64> shareOut(FixtureDatabase &database, int tender, int items, int batches,
                                   int firstBatch, qint64 totalCents)
{
    const QString number = QString::number(tender);
    QString script = QStringLiteral("delete from CADPROLIC_DETALHE where NUMLIC = %1;"
                                    "delete from CADPROLIC where NUMLIC = %1;")
                             .arg(number);
    std::map<QString, qint64> itemsOfBatch;
    for (int i = 1; i <= items; ++i) {
        const int batch = batches == 0 ? 0 : (i - 1) % batches + firstBatch;
        ++itemsOfBatch[QString::number(batch == 0 ? 1 : batch)];
        script += QStringLiteral("insert into CADPROLIC (NUMLIC, ITEM, CADPRO, LOTELIC, QUAN1, "
                                 "VAMED1, VATOMED1, PERC_BDI, PERC_ENCSOC) values (%1, %2, "
                                 "'P001', %3, 1, 157.33, 157.33, 25, 80);"
                                 "insert into CADPROLIC_DETALHE (NUMLIC, ITEM_CADPROLIC, ITEM, "
                                 "CADPRO) values (%1, %2, %2, 'P001');")
                          .arg(number, QString::number(i),
                               batch == 0 ? QStringLiteral("NULL") : QString::number(batch));
    }
    script += QStringLiteral("update CADPRO_FINAL set VATOF = %1 / 100.00 where NUMLIC = %2 and "
                             "VATOF is not null")
                      .arg(QString::number(totalCents), number);
    database.run(script);
    return itemsOfBatch;
}

// The values of a field of a tender's lines by batch, in cents ("12345,67" is 1234567).
std::map<QString, qint64> centsByBatch(const QByteArray &file, int tender, int field)
{
    std::map<QString, qint64> cents;
    for (const QString &line : Windows1252::decode(file).split(QStringLiteral("\r\n"))) {
        const QStringList fields = line.split(u'|');
        if (fields.value(0) == QString::number(tender) && fields.size() > field)
            cents[fields.at(3)] = QString(fields.at(field)).remove(u',').toLongLong();
    }
    return cents;
}

// A global tender of 200 items without batch and a final total of 12345,67: its one batch
// carries the whole total, not the sum of shares cut short.
TEST_F(LicitaconItemFilesTest, TwoHundredItemsOfAGlobalTenderCarryItsWholeTotal)
{
    shareOut(run.database, 52, 200, 0, 1, 1234567);

    EXPECT_TRUE(write(LicitaconFile::LOTE)
                        .contains("\r\n52|2019|CNC|1|Proposta para todos os itens|31466,00|"
                                  "12345,67||J|12345678000190|||||\r\n"));
    EXPECT_TRUE(write(LicitaconFile::ITEM)
                        .contains("\r\n52|2019|CNC|1|1|1|LOTE|1,00|UN|31466,00|31466,00|"
                                  "15/02/2019|25,00|80,00|1|COTACAO||12345,67|12345,67|"));
}

// Tender 52 (global, no batch outcome) shares its final total among all its items, whatever
// their batches; tender 53 (global by batch) a batch's total among the batch's items. Each
// batch line of LOTE (field 7) and ITEM (fields 18 and 19, one unit) carries its items' exact
// share to within a cent, and the lines of one shared total add up to that total.
TEST_F(LicitaconItemFilesTest, SharesOfAGlobalTotalAreWithinACentAndAddUpToIt)
{
    const struct
    {
        int tender, items, batches, firstBatch;
        qint64 totalCents;
    } cases[] = {{52, 200, 0, 1, 1234567}, {52, 200, 3, 1, 1234567}, {52, 3, 3, 1, 2},
                 {52, 7, 0, 1, 1},         {52, 160, 7, 1, 100000},  {53, 200, 1, 2, 1234567},
                 {53, 150, 1, 2, 99999999}};
    for (const auto &c : cases) {
        const std::map<QString, qint64> itemsOfBatch
                = shareOut(run.database, c.tender, c.items, c.batches, c.firstBatch, c.totalCents);
        const std::string context = std::to_string(c.tender) + '/' + std::to_string(c.items) + '/'
                                    + std::to_string(c.batches);

        const std::map<QString, qint64> lote
                = centsByBatch(write(LicitaconFile::LOTE), c.tender, 6);
        const QByteArray itemFile = write(LicitaconFile::ITEM);
        EXPECT_EQ(centsByBatch(itemFile, c.tender, 17), lote) << context;
        EXPECT_EQ(centsByBatch(itemFile, c.tender, 18), lote) << context;
        ASSERT_EQ(lote.size(), itemsOfBatch.size()) << context;
        qint64 sum = 0;
        for (const auto &[batch, items] : itemsOfBatch) {
            const qint64 sharing = c.tender == 52 ? c.items : items;
            const qint64 written = lote.at(batch);
            // |written - total * items / sharing| < 1 cent.
            EXPECT_LT(std::abs(written * sharing - c.totalCents * items), sharing)
                    << context << " batch " << batch.toStdString();
            sum += written;
        }
        if (c.tender == 52) {
            EXPECT_EQ(sum, c.totalCents) << context;
        }
    }
}

// The first line of a file that starts so.
QString lineStarting(const QByteArray &file, const QString &start)
{
    for (const QString &line : Windows1252::decode(file).split(QStringLiteral("\r\n"))) {
        if (line.startsWith(start))
            return line;
    }
    return QStringLiteral("no line starting with ") + start;
}

// A product description typed over two lines with a bell in it: LOTE and ITEM join its lines
// and write the bell as a blank.
TEST_F(LicitaconItemFilesTest, DescriptionsJoinTheirLines)
{
    run.database.run(QStringLiteral("update CADEST set DISC1 = 'CANETA' || ASCII_CHAR(7) || 'AZUL' "
                                    "|| ASCII_CHAR(13) || ASCII_CHAR(10) || 'FINA' where CADPRO = "
                                    "'P001'"));

    EXPECT_EQ(
            lineStarting(write(LicitaconFile::LOTE), QStringLiteral("54|")),
            QStringLiteral("54|2019|CNV|1|CANETA AZULFINA UN|20,00|19,00||J|12345678000190|||||"));
    EXPECT_EQ(lineStarting(write(LicitaconFile::ITEM), QStringLiteral("54|")),
              QStringLiteral("54|2019|CNV|1|1|1|CANETA AZULFINA|5,00|UN|4,00|20,00||||||A|3,80|"
                             "19,00|||M|||J|12345678000190|||N||"));
}

// A losing bidder's final result of tender 50, item 1 (137,00, 13,70 a unit) beside the
// winner's (110,00): whatever the tender's situation, LOTE and ITEM carry the winner's amounts
// and the estimates once.
TEST_F(LicitaconItemFilesTest, BatchAndItemCarryTheWinnersFinalResultOnly)
{
    run.database.run(QStringLiteral("insert into CADPRO_FINAL (NUMLIC, ULT_SESSAO, CODIF, ITEMP, "
                                    "SUBEM, VATOF, VAUNF) values (50, 1, 102, 1, 0, 137.00, "
                                    "13.70)"));
    // Closed ("3") and still open ("1").
    for (const char *situation : {"3", "1"}) {
        SCOPED_TRACE(situation);
        run.database.run(QStringLiteral("update CADLIC set COMP = '%1' where NUMLIC = 50")
                                 .arg(QString::fromLatin1(situation)));
        EXPECT_EQ(lineStarting(write(LicitaconFile::LOTE), QStringLiteral("50|2019|PRE|1|")),
                  lote.at(4));
        EXPECT_EQ(lineStarting(write(LicitaconFile::ITEM), QStringLiteral("50|2019|PRE|1|1|1|")),
                  item.at(4));
    }
}

// A tender not closed whose item has no winner's final result: no homologated amount, as an
// item without any final result.
TEST_F(LicitaconItemFilesTest, AnItemWithoutTheWinnersFinalResultHasNoHomologatedAmount)
{
    run.database.run(QStringLiteral("update CADLIC set COMP = '1' where NUMLIC = 50"));
    run.database.run(QStringLiteral("delete from CADPRO_FINAL where NUMLIC = 50 and ITEMP = 1"));
    const QString loteWithout
            = lineStarting(write(LicitaconFile::LOTE), QStringLiteral("50|2019|PRE|1|"));
    const QString itemWithout
            = lineStarting(write(LicitaconFile::ITEM), QStringLiteral("50|2019|PRE|1|1|1|"));
    ASSERT_NE(loteWithout, lote.at(4));
    run.database.run(QStringLiteral(
            "insert into CADPRO_FINAL (NUMLIC, ULT_SESSAO, CODIF, ITEMP, SUBEM, VATOF, VAUNF) "
            "values (50, 1, 102, 1, 0, 137.00, 13.70);"
            "insert into CADPRO_FINAL (NUMLIC, ULT_SESSAO, CODIF, ITEMP, SUBEM, VATOF, VAUNF) "
            "values (50, 1, 101, 1, 2, 110.00, 11)"));

    EXPECT_EQ(lineStarting(write(LicitaconFile::LOTE), QStringLiteral("50|2019|PRE|1|")),
              loteWithout);
    EXPECT_EQ(lineStarting(write(LicitaconFile::ITEM), QStringLiteral("50|2019|PRE|1|1|1|")),
              itemWithout);
}

TEST_F(LicitaconItemFilesTest, ItemOfLayout13Has28Fields)
{
    run.runValue.Layout = QStringLiteral("1.3");
    EXPECT_EQ(write(LicitaconFile::ITEM), fileOf(firstFields(item, 28), mergedRows));
}

TEST_F(LicitaconItemFilesTest, ItemLogsUnderItsOwnCodes)
{
    write(LicitaconFile::ITEM);

    const QStringList found = findings();
    EXPECT_EQ(found.size(), 5);
    EXPECT_TRUE(found.contains(QStringLiteral(
            "ITEM|LICITAÇÃO: 000057/19|Número do Lote da Licitação não informado.")));
    EXPECT_TRUE(found.contains(QStringLiteral("ITEM|LICITAÇÃO: 000059/19, LICITANTE: , NOME:|"
                                              "Número de Documento do Licitante Vencedor não "
                                              "Informado.")));
}

const QStringList proposta = {
        QStringLiteral("52|2019|CNC|F|12345678909|20/04/2019|C|5900,00||||"),
        QStringLiteral("52|2019|CNC|J|12345678000190|20/04/2019|C|5400,00||||"),
        // The invitation keeps its bidders; one without a document has an empty field 5.
        QStringLiteral("54|2019|CNV|F|12345678909|26/04/2019|C|18,00||||"),
        QStringLiteral("54|2019|CNV|J||26/04/2019|C|21,00||||"),
        QStringLiteral("54|2019|CNV|J|12345678000190|26/04/2019|C|19,00||||"),
        QStringLiteral("55|2019|CPC|J|12345678000190|03/05/2019|C|27,00|||02/05/2019|"),
        // Without final result the bids, with it the final totals.
        QStringLiteral("50|2019|PRE|F|12345678909|12/04/2019|C|130,00||||"),
        QStringLiteral("50|2019|PRE|J|12345678000190|12/04/2019|C|185,00||||"),
        QStringLiteral("53|2019|PRE|F|12345678909|25/04/2019|C|340,00||||"),
        QStringLiteral("53|2019|PRE|J|12345678000190|25/04/2019|C|300,00||||"),
};

const QStringList loteProp = {
        QStringLiteral("52|2019|CNC|J|12345678000190|1|0,00|5400,00|||||"),
        QStringLiteral("52|2019|CNC|F|12345678909|1|0,00|5900,00|||||"),
        // The invited non-participant's bid is left out.
        QStringLiteral("54|2019|CNV|J|12345678000190|1||19,00|||||"),
        QStringLiteral("54|2019|CNV|J||1||21,00|||||"),
        QStringLiteral("55|2019|CPC|J|12345678000190|1||27,00|||||"),
        QStringLiteral("50|2019|PRE|J|12345678000190|1||110,00|||||"),
        QStringLiteral("50|2019|PRE|F|12345678909|1||130,00|||||"),
        QStringLiteral("50|2019|PRE|J|12345678000190|2||75,00|||||"),
        // Bids on a batch: results at the batch level.
        QStringLiteral("53|2019|PRE|J|12345678000190|1||300,00|||C||H"),
        QStringLiteral("53|2019|PRE|F|12345678909|1||340,00|||D||H"),
};

const QStringList itemProp = {
        QStringLiteral("52|2019|CNC|F|12345678909|1|1|24,00|0,00|75,00|5900,00|5900,00|||||"),
        QStringLiteral("52|2019|CNC|J|12345678000190|1|1|20,00|0,00|60,00|5400,00|5400,00|||||"),
        QStringLiteral("54|2019|CNV|J||1|1||||4,20|21,00|||D||H"),
        QStringLiteral("54|2019|CNV|J|12345678000190|1|1||||3,80|19,00|||C||H"),
        QStringLiteral("55|2019|CPC|J|12345678000190|1|1||||13,50|27,00||03/05/2019|||H"),
        QStringLiteral("50|2019|PRE|F|12345678909|1|1||||13,00|130,00|||D||I"),
        QStringLiteral("50|2019|PRE|J|12345678000190|1|1||||11,00|110,00|||C||H"),
        QStringLiteral("50|2019|PRE|J|12345678000190|2|2||||7,50|75,00|||C||H"),
        // Bids on a batch: no results at the item level.
        QStringLiteral("53|2019|PRE|F|12345678909|1|1||||340,00|340,00|||||"),
        QStringLiteral("53|2019|PRE|J|12345678000190|1|1||||300,00|300,00|||||"),
};

struct ProposalCase
{
    LicitaconFile file;
    const QStringList *records;
    int fieldsOf13;
};

class LicitaconProposalFilesTest : public LicitaconItemFilesTest,
                                   public testing::WithParamInterface<ProposalCase>
{ };

// The company without document number (of tender 54) is written with an empty number and
// refused: the court takes no company without its 14 digits.
TEST_P(LicitaconProposalFilesTest, WritesEveryBidOfTheExportedTenders)
{
    EXPECT_EQ(write(GetParam().file), fileOf(*GetParam().records));
    EXPECT_EQ(findings(),
              QStringList {LicitaconFiles::info(GetParam().file).name
                           + QStringLiteral("|FORNECEDOR: 103, NOME: COMERCIAL SEM DOCUMENTO "
                                            "LTDA|Número do Documento não Informado para o Tipo "
                                            "de Documento J. [Valores Válidos: J(CNPJ com 14 "
                                            "dígitos), F(CPF com 11 dígitos)]")});
    EXPECT_EQ(run.observer.rows.value(0).state, ExportFileState::Incorrect);
}

TEST_P(LicitaconProposalFilesTest, Layout13LeavesOutTheLastFields)
{
    run.runValue.Layout = QStringLiteral("1.3");
    EXPECT_EQ(write(GetParam().file),
              fileOf(firstFields(*GetParam().records, GetParam().fieldsOf13)));
}

INSTANTIATE_TEST_SUITE_P(Files, LicitaconProposalFilesTest,
                         testing::Values(ProposalCase {LicitaconFile::PROPOSTA, &proposta, 11},
                                         ProposalCase {LicitaconFile::LOTE_PROP, &loteProp, 11},
                                         ProposalCase {LicitaconFile::ITEM_PROP, &itemProp, 15}));

} // namespace
