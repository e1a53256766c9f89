/*
 * Tests three previous-year services: the header check of a previous-year file, the row counts per
 * owner with the two enable flags derived from them, and the line reader with its folder lookup
 * and its field and amount parsers. Each test walks a table of cases and tags every expectation
 * with the case's name, so a failure names the row that broke. The header and count tests compare
 * whole messages and count tuples. The reader tests write real files into a fresh folder and read
 * them back through the same reader calls that production code would make.
 */
#include "FixtureDatabase.h"
#include "TestEnvironment.h"
#include "googletest.h"

#include "pad/previous_year/PadLineReader.h"
#include "pad/previous_year/PreviousYearCounts.h"
#include "pad/previous_year/PreviousYearHeader.h"

#include <QDir>
#include <QFile>

namespace {

// The CNPJ of the selected entity, passed to the header check and repeated at the end of every
// expected CNPJ finding.
const QString entityCnpj = QStringLiteral("87612826000190");

// Builds the exact CNPJ finding for a file that carries fileCnpj. The separators are bare '\r',
// never '\n', as the header test also checks.
QString cnpjFinding(const QString &fileCnpj)
{
    return QStringLiteral(
                   "Verifique o arquivo : C:\\ANT\\BVER_ENC.TXT\r\rpois o mesmo não pertence "
                   "ao CNPJ selecionado\r\rCNPJ do arquivo : ")
           + fileCnpj + QStringLiteral("\rCNPJ da empresa selecionada : 87612826000190");
}

// Builds the exact year finding. The check is given "2019" and the expected "Ano correto" is 2018,
// so the header must carry the year before the one passed in.
QString yearFinding(const QString &fileYear)
{
    return QStringLiteral(
                   "Verifique o arquivo : C:\\ANT\\BVER_ENC.TXT\r\rpois o mesmo não pertence "
                   "ao ano correspondente\r\rAno do arquivo : ")
           + fileYear + QStringLiteral("\rAno correto : 2018");
}

struct HeaderCase
{
    const char *name;
    QString header;
    bool ok;
    QString message;
};

// A header is laid out as the 14-character CNPJ, four characters, the year, then the rest. Each
// case changes one part, and the message must match character for character.
TEST(PreviousYearHeaderTest, ChecksTheCnpjAndThePreviousYear)
{
    // The same tail for every well-formed case, so only the CNPJ and year fields differ between
    // them.
    const QString rest = QStringLiteral("3112201831122018PREFEITURA");
    // When both parts are wrong, the CNPJ finding comes first and the year finding follows after
    // one '\r'. A 10-character header yields its whole text as the CNPJ and an empty year, so the
    // fields are taken by position and cut at the end of the text. An empty header gives both
    // findings with empty values.
    const std::vector<HeaderCase> cases {
            {"right",
             entityCnpj + QStringLiteral("0101") + QStringLiteral("2018") + rest,
             true,
             {}},
            {"other CNPJ", QStringLiteral("016128260001100101") + QStringLiteral("2018") + rest,
             false, cnpjFinding(QStringLiteral("01612826000110"))},
            {"current year", entityCnpj + QStringLiteral("0101") + QStringLiteral("2019") + rest,
             false, yearFinding(QStringLiteral("2019"))},
            {"both", QStringLiteral("016128260001100101") + QStringLiteral("2017") + rest, false,
             cnpjFinding(QStringLiteral("01612826000110")) + u'\r'
                     + yearFinding(QStringLiteral("2017"))},
            {"short", QStringLiteral("8761282600"), false,
             cnpjFinding(QStringLiteral("8761282600")) + u'\r' + yearFinding(QString())},
            {"empty", QString(), false, cnpjFinding(QString()) + u'\r' + yearFinding(QString())},
    };
    for (const HeaderCase &c : cases) {
        // Every case uses the same file path and entity and "2019" as the year, so the expected
        // messages differ only in the values taken from the header.
        const PreviousYearResult result = PreviousYearHeader::ValidaArquivoAnt(
                c.header, QStringLiteral("C:\\ANT\\BVER_ENC.TXT"), entityCnpj,
                QStringLiteral("2019"));
        EXPECT_EQ(result.ok, c.ok) << c.name;
        EXPECT_EQ(result.message, c.message) << c.name;
        // Findings are joined with '\r' alone; any '\n' in the message fails here.
        EXPECT_FALSE(result.message.contains(u'\n')) << c.name;
    }
}

struct CountCase
{
    PadOwner owner;
    PreviousYearCounts::Counts counts;
    bool cadAnt;
    bool movAnt;
};

TEST(PreviousYearCountsTest, CountsOnlyTheOwnersRows)
{
    // The third script supplies the previous-year rows that the counts read. The first two are the
    // common fixtures.
    FixtureDatabase database({QStringLiteral("basic.sql"), QStringLiteral("codelists.sql"),
                              QStringLiteral("previous_year.sql")});
    // Each owner is a type letter and a group number with its twelve expected counts and the two
    // flags. The last case shows that all-zero counts enable both auxiliary files.
    const std::vector<CountCase> cases {
            {{QStringLiteral("E"), 1}, {2, 1, 0, 2, 0, 1, 3, 1, 1, 1, 1, 2}, false, false},
            {{QStringLiteral("E"), 2}, {1, 1, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0}, false, false},
            {{QStringLiteral("G"), 1}, {0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0}, false, true},
            {{QStringLiteral("G"), 3}, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true, false},
            // Rows only in KOVAL_BRUB_ANT leave the work tables unread.
            {{QStringLiteral("E"), 3}, {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true, true},
            {{QStringLiteral("G"), 2}, {}, true, true},
    };
    for (const CountCase &c : cases) {
        // Counts only the rows of c.owner, so the other owners' rows in the same tables must not
        // change any tuple.
        const auto counts = PreviousYearCounts::GetQtdeRegistrosAnt(database.connection(), c.owner);
        // A label such as "E1", the type letter followed by the group number, used only in failure
        // messages.
        const QString owner = c.owner.TipoEntidade + QString::number(c.owner.CodGrpEnt);
        EXPECT_EQ(counts, c.counts) << owner.toStdString();
        // The flags are computed from the counts alone, so the tuple compared above fully decides
        // them.
        EXPECT_EQ(PreviousYearCounts::HabilitaArqAuxCadAnt(counts), c.cadAnt)
                << owner.toStdString();
        EXPECT_EQ(PreviousYearCounts::HabilitaArqAuxMovAnt(counts), c.movAnt)
                << owner.toStdString();
    }
}

// A file of the previous-year folder as bytes.
QString writeFile(const QString &folder, const QString &name, const QByteArray &bytes)
{
    const QString path = folder + u'/' + name;
    // QFile truncates on WriteOnly, so each case can reuse the name CASE.TXT. The file is closed
    // when it goes out of scope, which happens before the path is read back.
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

struct ReadResult
{
    std::optional<QString> header;
    QStringList details;
    bool hasTrailer = false;
    bool countDiffers = false;
};

ReadResult readAll(const QString &path)
{
    // The order of calls matters: open, then header, then nextDetail until it returns no value,
    // and only then the trailer queries, once the reader has gone through every line.
    PadLineReader reader(path);
    EXPECT_TRUE(reader.open());
    ReadResult result;
    result.header = reader.header();
    while (const std::optional<QString> line = reader.nextDetail())
        result.details << *line;
    // A read error would otherwise look like a short list of details, so it is checked apart.
    EXPECT_FALSE(reader.hasError());
    result.hasTrailer = reader.hasTrailer();
    result.countDiffers = reader.trailerCountDiffers();
    return result;
}

struct ReaderCase
{
    const char *name;
    QByteArray bytes;
    QStringList details;
    bool hasTrailer;
    bool countDiffers;
};

TEST(PadLineReaderTest, GivesTheDetailLinesUpToTheTrailer)
{
    const QString folder = TestEnvironment::newFolder();
    // The trailer is FINALIZADOR followed by a ten-digit count. Blank and space-only lines are
    // skipped. Lines ending in "\n" alone still split. A detail that merely contains the word is
    // kept. A count of 5 against 1 detail sets countDiffers but does not drop lines. Byte 0xC3
    // decodes as "Ã" under Windows-1252.
    const std::vector<ReaderCase> cases {
            {"well formed", "CAB\r\nA\r\nB\r\nFINALIZADOR0000000002", {"A", "B"}, true, false},
            {"blank last line", "CAB\r\nA\r\nFINALIZADOR0000000001\r\n\r\n", {"A"}, true, false},
            {"blank lines between",
             "CAB\r\n\r\nA\r\n   \r\nB\r\nFINALIZADOR0000000002",
             {"A", "B"},
             true,
             false},
            {"no trailer", "CAB\r\nA\nB", {"A", "B"}, false, false},
            {"wrong count", "CAB\r\nA\r\nFINALIZADOR0000000005", {"A"}, true, true},
            {"word in a title",
             "CAB\r\nCONTA FINALIZADORA\r\nFINALIZADOR0000000001",
             {"CONTA FINALIZADORA"},
             true,
             false},
            {"Windows-1252",
             "CAB\r\nGEST\xc3O\r\nFINALIZADOR0000000001",
             {QStringLiteral("GESTÃO")},
             true,
             false},
    };
    for (const ReaderCase &c : cases) {
        const ReadResult read = readAll(writeFile(folder, QStringLiteral("CASE.TXT"), c.bytes));
        EXPECT_EQ(read.header, QStringLiteral("CAB")) << c.name;
        EXPECT_EQ(read.details, c.details) << c.name;
        EXPECT_EQ(read.hasTrailer, c.hasTrailer) << c.name;
        EXPECT_EQ(read.countDiffers, c.countDiffers) << c.name;
    }
    // An empty file still opens, but it has no header at all rather than an empty one.
    const ReadResult empty = readAll(writeFile(folder, QStringLiteral("EMPTY.TXT"), {}));
    EXPECT_FALSE(empty.header.has_value());
}

TEST(PadLineReaderTest, FindsTheFileWhateverTheLetterCase)
{
    const QString folder = TestEnvironment::newFolder();
    // The file is written in lower case and looked up in upper case. The found path is the one
    // actually on disk.
    const QString path = writeFile(folder, QStringLiteral("bver_enc.txt"), "CAB");
    EXPECT_EQ(PadLineReader::findInFolder(folder, QStringLiteral("BVER_ENC.TXT")), path);
    EXPECT_TRUE(PadLineReader::findInFolder(folder, QStringLiteral("BAL_REC.TXT")).isEmpty());
    // A folder that does not exist gives an empty path, the same as a missing file.
    EXPECT_TRUE(PadLineReader::findInFolder(folder + QStringLiteral("/none"),
                                            QStringLiteral("BVER_ENC.TXT"))
                        .isEmpty());
}

TEST(PadLineReaderTest, ReadsAmountsAsWholeCentsWhateverTheLocale)
{
    // Thirteen characters are read as whole cents: "0000000123456" becomes 1234.56. A leading '-'
    // makes it negative.
    EXPECT_EQ(PadLineReader::amount(u"0000000123456"), Decimal(123456, 2));
    EXPECT_EQ(PadLineReader::amount(u"-000000123456"), Decimal(-123456, 2));
    EXPECT_EQ(PadLineReader::amount(u"0000000000000"), Decimal(0, 2));
    // Every rejected form yields no value: an empty text, a lone sign, a comma, an inner space and
    // a leading '+'.
    for (const char16_t *bad : {u"", u"-", u"00000001234,5", u"0000000 12345", u"+000000123456"})
        EXPECT_FALSE(PadLineReader::amount(bad).has_value())
                << QString::fromUtf16(bad).toStdString();
    // Positions are 1-based: position 2 with length 3 on "ABCDEF" gives "BCD". A field that runs
    // past the end is cut to what remains ("EF"), and a start past the end gives an empty text.
    EXPECT_EQ(PadLineReader::field(u"ABCDEF", 2, 3), u"BCD");
    EXPECT_EQ(PadLineReader::field(u"ABCDEF", 5, 3), u"EF");
    EXPECT_TRUE(PadLineReader::field(u"ABCDEF", 9, 3).isEmpty());
}

} // namespace
