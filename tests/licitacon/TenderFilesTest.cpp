/*
 * Tests the writing of the tender export files (LICITACAO, LICITANTE, DOTACAO_LIC, EVENTO_LIC,
 * DOCUMENTO_LIC). Each test compares a file's whole bytes with a header and pipe-separated,
 * CRLF-ended lines built here, then reads the findings the run logged. Each test gets a fresh
 * TenderFilesHarness from the fixture, so a layout change or inserted parameter row stays within
 * one test. The map helpers hold the lines that several tests share, and lineOf lays a map out as
 * a line of a given field count. A last test checks how TenderJudgingLevel turns criterion text
 * into a judging level and a level into an object characteristic.
 */
#include "TenderFilesHarness.h"
#include "googletest.h"

#include "licitacon/TenderJudgingLevel.h"

#include "platform/db/Query.h"

#include <map>

namespace {

// fieldCount is how many fields the line has and the map gives values by field number, so one map
// can be laid out as 59, 58 or 56 fields for the different layouts.
QByteArray lineOf(int fieldCount, const std::map<int, QByteArray> &values)
{
    return TenderFilesHarness::lineOf(fieldCount, values);
}

// The price-register adhesion of several entities, tender 51, up to field 58.
std::map<int, QByteArray> adhesion()
{
    // Field 59 is left out so the same map fits the shorter layouts; the 59-field line adds it
    // with with().
    return {{1, "7"},
            {2, "2019"},
            {3, "RPO"},
            {7, "000051"},
            {8, "19"},
            {9, "OUS"},
            {10, "INT"},
            {11, "NSA"},
            {12, "I"},
            {13, "02/05/2019"},
            {14, "LT"},
            {15, "R"},
            {20, "A"},
            {21, "000077/18"},
            {22, "2018"},
            {23, "ATA-12"},
            {24, "15/01/2019"},
            {29, "N"},
            {31, "99888777000166"},
            {32, "CONSORCIO INTERMUNICIPAL"},
            {33, "PNEUS"},
            {42, "1200,00"},
            {45, "N"},
            {49, "S"},
            {50, "J"},
            {51, "12345678000190"},
            {55, "N"}};
}

// The global competition for works, tender 50, judged by commission 7 or 9.
std::map<int, QByteArray> competition(const QByteArray &commission, const QByteArray &type)
{
    // The same tender 50 is written once per commission, so only field 4 (commission) and field 6
    // (type) vary: "7","P" and "9","G" in the expected file. Field 12 "G" goes with field 14 "LU",
    // as objectCharacteristic maps it.
    return {{1, "5"},
            {2, "2019"},
            {3, "CNC"},
            {4, commission},
            {5, "2019"},
            {6, type},
            {7, "000050"},
            {8, "19"},
            {9, "OSE"},
            {10, "ADH"},
            {11, "MPR"},
            {12, "G"},
            {14, "LU"},
            {15, "N"},
            {17, "N"},
            {18, "L"},
            {29, "N"},
            {30, "F"},
            {33, "OBRA DA ESCOLA BLOCO A FASE 2"},
            {42, "250000,00"},
            {45, "N"},
            {46, "25/02/2019"},
            {47, "01/04/2019"},
            {48, "30/03/2019"},
            {49, "S"},
            {52, "J"},
            {53, "12345678000190"},
            {54, "238500,50"},
            {55, "N"},
            {59, "N"}};
}

// The map is taken by value, so the map passed in stays unchanged; a field already present is
// overwritten, an absent one added.
std::map<int, QByteArray> with(std::map<int, QByteArray> values, int field, const QByteArray &value)
{
    values[field] = value;
    return values;
}

class TenderFilesTest : public testing::Test
{
protected:
    // Google Test builds a new fixture for each TEST_F, so every test starts from its own harness
    // and database.
    TenderFilesHarness files;
};

TEST_F(TenderFilesTest, LicitacaoWritesATenderPerCommissionInLayout14A)
{
    // In every test here the header's argument is one more than the record lines that follow: 10
    // here for nine lines, 5 for four, 14 for thirteen.
    const QByteArray expected
            = TenderFilesHarness::header(10) + lineOf(59, competition("7", "P"))
              + lineOf(59, competition("9", "G"))
              // A public call with its registration start and the basis of Law 11.947.
              + lineOf(59, {{1, "2"},
                            {2, "2019"},
                            {3, "CPC"},
                            {4, "10"},
                            {5, "2019"},
                            {6, "S"},
                            {7, "000052"},
                            {8, "19"},
                            {9, "OUS"},
                            {10, "INT"},
                            {11, "NSA"},
                            {12, "I"},
                            {14, "LT"},
                            {15, "O"},
                            {17, "N"},
                            {29, "N"},
                            {33, "MERENDA DA AGRICULTURA FAMILIAR"},
                            {35, "14"},
                            {36, "1"},
                            {37, "11947/09"},
                            {38, "05/06/2019"},
                            {39, "05/06/2019"},
                            {40, "05/06/2019"},
                            {41, "05/06/2019"},
                            {42, "80000,00"},
                            {44, "N"},
                            {45, "N"},
                            {46, "20/06/2019"},
                            {49, "S"},
                            {55, "N"},
                            {59, "N"}})
              // Modality EST has no tender type.
              + lineOf(59, {{1, "9"},
                            {2, "2019"},
                            {3, "EST"},
                            {4, "11"},
                            {5, "2019"},
                            {7, "000053"},
                            {8, "19"},
                            {10, "INT"},
                            {12, "I"},
                            {14, "LT"},
                            {29, "N"},
                            {33, "ESTUDO T\xC9"
                                 "CNICO"},
                            {42, "5000,00"},
                            {43, "N"},
                            {45, "N"},
                            {49, "S"},
                            {55, "N"},
                            {59, "N"}})
              // The longest legal basis; commission 8 was appointed after the end date.
              + lineOf(59, {{1, "30"},      {2, "2019"},  {3, "PRD"},    {4, "8"},
                            {5, "2019"},    {6, "E"},     {7, "000030"}, {8, "19"},
                            {9, "OUS"},     {10, "INT"},  {11, "NSA"},   {12, "I"},
                            {14, "LT"},     {15, "N"},    {29, "N"},     {33, "MEDICAMENTOS"},
                            {34, "A30IIA"}, {42, "0,00"}, {45, "N"},     {49, "S"},
                            {55, "N"},      {59, "N"}})
              // A mixed-case "Global" judges by item; the phase is the latest event's.
              + lineOf(59, {{1, "12"},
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
                            {46, "25/03/2019"},
                            {49, "S"},
                            {55, "N"},
                            {59, "N"}})
              // "n°" where the basis has "nº": no code.
              + lineOf(59, {{1, "4"},
                            {2, "2019"},
                            {3, "PRI"},
                            {7, "000054"},
                            {8, "19"},
                            {9, "OUS"},
                            {10, "INT"},
                            {11, "NSA"},
                            {12, "I"},
                            {14, "LT"},
                            {15, "N"},
                            {29, "N"},
                            {33, "SHOW MUSICAL"},
                            {42, "900,00"},
                            {45, "N"},
                            {49, "S"},
                            {55, "N"},
                            {59, "N"}})
              + lineOf(59, {{3, "PRP"},
                            {7, "000055"},
                            {8, "19"},
                            {9, "CSE"},
                            {10, "INT"},
                            {11, "MPR"},
                            {12, "I"},
                            {14, "LT"},
                            {15, "N"},
                            {17, "N"},
                            {29, "N"},
                            {42, "0,00"},
                            {43, "N"},
                            {45, "N"},
                            {49, "S"},
                            {55, "N"},
                            {59, "N"}})
              + lineOf(59, with(adhesion(), 59, "S"));
    // The findings are compared as an ordered list and follow the order of the written lines. The
    // tender with neither field 1 nor field 2 gives two findings, one showing "[vazio]" and one by
    // its number 000055/19.
    EXPECT_EQ(files.write(LicitaconFile::LICITACAO), expected);
    // Tenders without estimated value write 0,00, those without opening date nothing.
    EXPECT_EQ(files.findings(),
              (QList<QString> {QStringLiteral("LIC46|LICITACAO|LICITAÇÃO: 000053/19"),
                               QStringLiteral("LIC42|LICITACAO|LICITAÇÃO: 000030/19"),
                               QStringLiteral("LIC42|LICITACAO|LICITAÇÃO: 000012/19"),
                               QStringLiteral("LIC46|LICITACAO|LICITAÇÃO: 000054/19"),
                               QStringLiteral("LIC01|LICITACAO|LICITAÇÃO: [vazio]"),
                               QStringLiteral("LIC02|LICITACAO|LICITAÇÃO: 000055/19"),
                               QStringLiteral("LIC46|LICITACAO|LICITAÇÃO: 000051/19")}));
}

// Only the last line is checked with endsWith, and in both layouts that is the adhesion tender's
// line.
TEST_F(TenderFilesTest, EarlierLayoutsEndTenderAndEventLinesSooner)
{
    // Layout is read from the run at each write, so setting it before write() changes only the
    // writes that follow.
    files.run.runValue.Layout = QStringLiteral("1.4");
    // Layout 1.4 ends the tender line at field 58, one field short of the 59 the default run
    // writes.
    EXPECT_TRUE(files.write(LicitaconFile::LICITACAO).endsWith(lineOf(58, adhesion())));
    files.run.runValue.Layout = QStringLiteral("1.3");
    // Layout 1.3 ends it at field 56.
    EXPECT_TRUE(files.write(LicitaconFile::LICITACAO).endsWith(lineOf(56, adhesion())));
    // The same event as in the full event file, which ends "...|P|||D||", loses its two trailing
    // empty fields in layout 1.3.
    EXPECT_TRUE(files.write(LicitaconFile::EVENTO_LIC)
                        .endsWith("7|2019|RPO|1|INT|PUB|05/05/2019|||P|||D\r\n"));
}

// Four bidder lines, and all belong to tenders 50 and 12; the header gives 5.
TEST_F(TenderFilesTest, LicitanteWritesTheBiddersOfTendersWithItems)
{
    // Tender 50 is judged globally, 10 by item; the direct contract 30 has none.
    const QByteArray expected
            = TenderFilesHarness::header(5) + "5|2019|CNC|F|98765432100|||CNP|H|S\r\n"
              + "5|2019|CNC|J||||CEP|I|N\r\n" + "5|2019|CNC|J|44555666000177|||NCP|D|N\r\n"
              + "12|2019|PRE|J|12345678000190|||CEP||S\r\n";
    EXPECT_EQ(files.write(LicitaconFile::LICITANTE), expected);
    // The finding names the supplier code and name, not the tender.
    EXPECT_EQ(files.findings(),
              QList<QString> {QStringLiteral(
                      "LCE05|LICITANTE|FORNECEDOR: 106, NOME: EMPRESA SEM DOCUMENTO LTDA")});
}

// The same data is written twice: first with no SIAPC parameter, then with SIAPC 'F', which swaps
// the resource column.
TEST_F(TenderFilesTest, DotacaoLicTakesTheResourceByTheSiapcParameter)
{
    // The direct contract 30 has no opening date: its tender's date places it in the period.
    const QByteArray linked = TenderFilesHarness::header(5) + "12|2019|PRE||10001|339016\r\n"
                              + "12|2019|PRE||10001|339030\r\n"
                              + "30|2019|PRD|2001|10040|339030\r\n"
                              + "5|2019|CNC|2001|10040|339030\r\n";
    // The lines are not in tender number order: tender 12 comes first and tender 50 last.
    EXPECT_EQ(files.write(LicitaconFile::DOTACAO_LIC), linked);
    // Both lines of tender 10 lack the project or activity: one finding.
    EXPECT_EQ(files.findings(),
              QList<QString> {QStringLiteral("LDT04|DOTACAO_LIC|LICITAÇÃO: 000012/19")});

    // The row is inserted through the run's own database connection, so the next write reads it.
    Query(files.run.database.connection(),
          QStringLiteral("INSERT INTO KOVAL_PARAM (SIAPC) VALUES ('F')"))
            .execute();
    // With SIAPC 'F' resource 10001 is written as 0500 and 10040 as 0001; tender, project and
    // element columns stay as before.
    const QByteArray bySource = TenderFilesHarness::header(5) + "12|2019|PRE||0500|339016\r\n"
                                + "12|2019|PRE||0500|339030\r\n"
                                + "30|2019|PRD|2001|0001|339030\r\n"
                                + "5|2019|CNC|2001|0001|339030\r\n";
    EXPECT_EQ(files.write(LicitaconFile::DOTACAO_LIC), bySource);
}

TEST_F(TenderFilesTest, EventoLicWritesEveryCodedEventWithItsAppeal)
{
    // Every event line in this layout ends with two empty fields and CRLF, which the helper
    // appends so each expected line shows only the varying fields.
    const auto event = [](const QByteArray &tender, const QByteArray &rest) {
        return tender + rest + "||\r\n";
    };
    // Thirteen events: the four of tender 50 first, then one or two for each other tender, and the
    // adhesion's last.
    const QByteArray expected = TenderFilesHarness::header(14)
                                + event("5|2019|CNC|", "1|INT|PUB|10/02/2019|DOE||P|||D")
                                + event("5|2019|CNC|", "2|HAB|REC|20/03/2019|||F|98765432100|"
                                                       "28/03/2019|I")
                                + event("5|2019|CNC|", "3|ADH|EFH|01/04/2019|||P|||D")
                                // After the end date, of an exported tender.
                                + event("5|2019|CNC|", "4|ADH|REO|02/09/2019|||P|||D")
                                + event("2|2019|CPC|", "1|INT|PUB|01/06/2019|||P|||D")
                                + event("9|2019|EST|", "1|INT|PUB|01/07/2019|||P|||D")
                                + event("30|2019|PRD|", "1|INT|PUB|02/04/2019|||P|||D")
                                + event("30|2019|PRD|", "2|ADH|ANO|15/09/2019|||P|||D")
                                + event("12|2019|PRE|", "1|INT|PUB|10/03/2019|||P|||D")
                                + event("12|2019|PRE|", "2|ADH|ENC|20/05/2019|||P|||D")
                                + event("4|2019|PRI|", "1|INT|PUB|10/07/2019|||P|||D")
                                + event("||PRP|", "1|INT|PUB|20/07/2019|||P|||D")
                                + event("7|2019|RPO|", "1|INT|PUB|05/05/2019|||P|||D");
    // The tender without number and year writes its event with the first two fields empty
    // ("||PRP|").
    EXPECT_EQ(files.write(LicitaconFile::EVENTO_LIC), expected);
}

// Each document line names a file of the form Licitacao_150_N.pdf. Its content is then read back
// through savedDocument.
TEST_F(TenderFilesTest, DocumentoLicSavesTheDocumentsWithContent)
{
    const QByteArray expected = TenderFilesHarness::header(4)
                                + "5|2019|CNC|EDT|Licitacao_150_1.pdf|INT|1||\r\n"
                                + "5|2019|CNC|PRO|Licitacao_150_2.pdf|HAB|2|F|98765432100\r\n"
                                + "5|2019|CNC|ATA|Licitacao_150_4.pdf|ADH|4||\r\n";
    // Only tender 50 has documents here. The third line is written even though its file has
    // nothing saved.
    EXPECT_EQ(files.write(LicitaconFile::DOCUMENTO_LIC), expected);
    // savedDocument returns the saved bytes of the named file.
    EXPECT_EQ(files.savedDocument(QStringLiteral("Licitacao_150_1.pdf")), "edital 50");
    EXPECT_EQ(files.savedDocument(QStringLiteral("Licitacao_150_2.pdf")), "recurso de Maria");
    // Blanks only: nothing to save.
    EXPECT_EQ(files.savedDocument(QStringLiteral("Licitacao_150_4.pdf")), "(none)");
    // Writing documents logs no findings, not even for the blank one.
    EXPECT_TRUE(files.findings().isEmpty());
}

} // namespace

namespace {

// of() takes criterion text and a flag. Only the exact upper-case "MENOR PRECO GLOBAL" gives "L"
// or "G", depending on the flag; other text gives "I".
TEST(TenderJudgingLevelTest, GlobalTendersAreJudgedByBatchWhenEveryItemHasOne)
{
    EXPECT_EQ(TenderJudgingLevel::of(QStringLiteral("MENOR PRECO GLOBAL"), false), u"L");
    EXPECT_EQ(TenderJudgingLevel::of(QStringLiteral("MENOR PRECO GLOBAL"), true), u"G");
    // The match is case-sensitive: mixed case falls back to "I" even with the flag set.
    EXPECT_EQ(TenderJudgingLevel::of(QStringLiteral("Menor Preco Global"), true), u"I");
    // An empty criterion also gives "I".
    EXPECT_EQ(TenderJudgingLevel::of(QString(), false), u"I");
    // "L" maps to "LT" and "G" to "LU"; the expected LICITACAO lines show "I" with "LT" too.
    EXPECT_EQ(TenderJudgingLevel::objectCharacteristic(QStringLiteral("L")), u"LT");
    EXPECT_EQ(TenderJudgingLevel::objectCharacteristic(QStringLiteral("G")), u"LU");
}

} // namespace
