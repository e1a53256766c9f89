#include "FixtureDatabase.h"
#include "GoldenLayout.h"
#include "JournalGolden.h"
#include "PadRunHarness.h"
#include "TestEnvironment.h"
#include "WriterLines.h"
#include "WrittenPadFile.h"
#include "googletest.h"

#include "pad/PadFileItems.h"
#include "pad/PadRun.h"
#include "pad/journal/CadastroFile.h"
#include "pad/journal/JournalWriters.h"
#include "pad/journal/LeiameFile.h"
#include "pad/journal/Tce4111File.h"
#include "platform/text/Windows1252.h"

#include <QFile>

#include <memory>

namespace {

using GoldenLayout::padded;

const QString entity1 = QStringLiteral(" AND (TABEMPRESA.EMPRESA = '1') ");
const QString entity2 = QStringLiteral(" AND (TABEMPRESA.EMPRESA = '2') ");
const QString entity12 = QStringLiteral(" AND (TABEMPRESA.EMPRESA = '12') ");
const QString entities1And12
        = QStringLiteral(" AND (TABEMPRESA.EMPRESA=1 OR TABEMPRESA.EMPRESA=12)");
const QDate writtenOn(2019, 3, 10);

QString fixtureScript(const QString &name)
{
    QFile file(TestEnvironment::fixturesFolder() + u'/' + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromUtf8(file.readAll());
}

// The run of February 2019 for the entities of the filter, named as entity 1.
PadRun februaryOf(const QString &filter, const QString &vMunicipio = QString())
{
    PadRun run;
    run.year = "2019";
    run.start = QDate(2019, 2, 1);
    run.end = QDate(2019, 2, 28);
    run.entity.code = 1;
    run.entity.filter = filter;
    run.entity.cnpj = "87612826000190";
    run.entity.name = "PREFEITURA MUNICIPAL";
    run.parameters.vMunicipio = vMunicipio;
    run.outputFolder = TestEnvironment::newFolder() + u'/';
    return run;
}

// The three writers on one fixture database for the suite.
class JournalFilesTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        database = std::make_unique<FixtureDatabase>(
                QStringList {"basic.sql", "cadastro.sql", "journal.sql"});
    }
    static void TearDownTestSuite() { database.reset(); }

    PadFindingSink recordFindings()
    {
        return [this](const PadFinding &finding) {
            findings << finding.code + u' ' + finding.id;
        };
    }

    static WrittenPadFile write(PadFileWriter &writer, const PadItemFile &item, const PadRun &run)
    {
        return WrittenPadFile::write(database->connection(), writer, item, run);
    }

    static const PadItemFile &file(int index)
    {
        return PadFileItems::info(PadItem::TCE_4111).files.at(index);
    }

    WrittenPadFile journal(const PadRun &run)
    {
        Tce4111File writer(run, recordFindings());
        return write(writer, file(0), run);
    }

    static inline std::unique_ptr<FixtureDatabase> database;
    QStringList findings;
};

TEST_F(JournalFilesTest, JournalLinesSummedPerAccountControlNumberDocumentAndSide)
{
    const WrittenPadFile written = journal(februaryOf(entity1));
    WriterLines::expectEqual(written.lines, JournalGolden::tce4111OfEntity1());
    EXPECT_EQ(written.header.size(), 130);
    EXPECT_TRUE(
            written.header.endsWith("PREFEITURA MUNICIPAL" + QString(60, u' ') + "000000000000"));
    EXPECT_EQ(written.trailer, "FINALIZADOR0000000006");
    EXPECT_EQ(written.state, PadFileState::Written);
    EXPECT_TRUE(written.exported);
    EXPECT_TRUE(findings.isEmpty()) << findings.join('\n').toStdString();
}

// Under VALDORA a commitment's document is the number EMPENHO writes: the entity code after the
// year, the number in what is left of 13 characters.
TEST_F(JournalFilesTest, CommitmentDocumentsCarryTheEntityUnderValdora)
{
    const WrittenPadFile written = journal(februaryOf(entities1And12, "VALDORA"));
    WriterLines::expectEqual(written.lines, JournalGolden::tce4111OfEntities1And12Valdora());
    EXPECT_TRUE(findings.isEmpty()) << findings.join('\n').toStdString();
}

// Entity 2 books control number 2 too, with a smaller history: each run takes the histories of
// its own entities, and a later run in the same process is not served the earlier's.
TEST_F(JournalFilesTest, EachRunTakesTheHistoriesOfItsEntities)
{
    WriterLines::expectEqual(journal(februaryOf(entity1)).lines, JournalGolden::tce4111OfEntity1());
    WriterLines::expectEqual(journal(februaryOf(entity2)).lines, JournalGolden::tce4111OfEntity2());
    WriterLines::expectEqual(journal(februaryOf(entity1)).lines, JournalGolden::tce4111OfEntity1());
    // Entity 2's document of 15 digits.
    EXPECT_EQ(findings,
              QStringList({"DIA_01 CONTA: 111111901, SEQ_SAGRES: 5, DOCUMENTO: 123456789012345"}));
}

// A null where the journal needs an amount, a date or the account's type, set on a fresh copy of
// the fixture: a finding names the journal line or account and the column, the file ends as
// incorrect, and the line counts in neither side's sum: the file is the one written without it.
struct NullCase
{
    const char *name;
    const char *damage;
    // The finding's code and identification.
    const char *finding;
    // Deletes the journal lines the null keeps out.
    const char *withoutLines;
};

void PrintTo(const NullCase &nullCase, std::ostream *os)
{
    *os << nullCase.name;
}

class JournalNullTest : public JournalFilesTest, public testing::WithParamInterface<NullCase>
{
protected:
    JournalNullTest() { copy.run("ALTER TABLE CONDIA_TCE ALTER DATAE DROP NOT NULL"); }

    WrittenPadFile journalOfTheCopy()
    {
        const PadRun run = februaryOf(entity1);
        Tce4111File writer(run, recordFindings());
        return WrittenPadFile::write(copy.connection(), writer, file(0), run);
    }

    FixtureDatabase copy {{"basic.sql", "cadastro.sql", "journal.sql"}};
};

TEST_P(JournalNullTest, LineIsReportedAndLeftOutOfBothSides)
{
    const NullCase &nullCase = GetParam();
    copy.run(QString::fromLatin1(nullCase.damage));
    const WrittenPadFile damaged = journalOfTheCopy();
    EXPECT_EQ(findings, QStringList {QString::fromLatin1(nullCase.finding)});
    EXPECT_EQ(damaged.state, PadFileState::Incorrect);
    findings.clear();
    copy.run(QString::fromLatin1(nullCase.withoutLines));
    const WrittenPadFile without = journalOfTheCopy();
    EXPECT_EQ(damaged.bytes, without.bytes);
    EXPECT_TRUE(findings.isEmpty()) << findings.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
        Nulls, JournalNullTest,
        testing::Values(
                NullCase {"Debit",
                          "UPDATE CONDIA_TCE SET DEBIT = NULL WHERE UG = 1 AND BALCO = "
                          "'522920101'",
                          "DIA_03 UG: 1, CONTA: 522920101, DATA: 15/01/2019, SEQ_SAGRES: 1, "
                          "DOCUMENTO: 42, CONDIA_TCE.DEBIT",
                          "DELETE FROM CONDIA_TCE WHERE DEBIT IS NULL"},
                // A credit of 700,00 whose debit is empty: the line is out as a whole, its
                // credit not counted in the group's.
                NullCase {"DebitOfACredit",
                          "UPDATE CONDIA_TCE SET DEBIT = NULL WHERE UG = 1 AND SEQ_SAGRES = 2 AND "
                          "CREDI = 700.00",
                          "DIA_03 UG: 1, CONTA: 111111901, DATA: 20/01/2019, SEQ_SAGRES: 2, "
                          "DOCUMENTO: 1234, CONDIA_TCE.DEBIT",
                          "DELETE FROM CONDIA_TCE WHERE DEBIT IS NULL"},
                NullCase {"CreditOfADebit",
                          "UPDATE CONDIA_TCE SET CREDI = NULL WHERE UG = 1 AND BALCO = "
                          "'211110000'",
                          "DIA_03 UG: 1, CONTA: 211110000, DATA: 20/01/2019, SEQ_SAGRES: 2, "
                          "DOCUMENTO: 1234, CONDIA_TCE.CREDI",
                          "DELETE FROM CONDIA_TCE WHERE CREDI IS NULL"},
                NullCase {"Date",
                          "UPDATE CONDIA_TCE SET DATAE = NULL WHERE UG = 1 AND SEQ_SAGRES = 3 AND "
                          "DEBIT = 200.00",
                          "DIA_03 UG: 1, CONTA: 111111901, SEQ_SAGRES: 3, DOCUMENTO: 77, "
                          "CONDIA_TCE.DATAE",
                          "DELETE FROM CONDIA_TCE WHERE DATAE IS NULL"},
                // Without a type the budget unit cannot be told: the account's lines are out.
                NullCase {"TypeOfTheAccount",
                          "UPDATE CONPLA_TCE SET TIPO = NULL WHERE BALCO = '622130100'",
                          "DIA_04 CONTA: 622130100, CONPLA_TCE.TIPO",
                          "DELETE FROM CONDIA_TCE WHERE BALCO = '622130100'"}),
        [](const testing::TestParamInfo<NullCase> &info) { return info.param.name; });

TEST_F(JournalFilesTest, CadastroOfTwoRecordsAndLeiameWithTheNotesOfTheSecond)
{
    const PadRun run = februaryOf(entity1);
    CadastroFile cadastro(run, writtenOn, recordFindings());
    const WrittenPadFile register_ = write(cadastro, file(1), run);
    WriterLines::expectEqual(register_.lines, JournalGolden::cadastroOfEntity1());
    EXPECT_EQ(register_.header.size(), 130);
    EXPECT_EQ(register_.trailer, "FINALIZADOR0000000002");
    EXPECT_EQ(register_.state, PadFileState::Written);

    LeiameFile leiame(cadastro.lastNotes());
    const WrittenPadFile readMe = write(leiame, file(2), run);
    // The notes' line break removed: one record of 1,024 characters.
    EXPECT_EQ(readMe.lines,
              QStringList {padded("Balancete conferido em março. Sem ressalvas.", 1024)});
    EXPECT_EQ(readMe.header.size(), 130);
    EXPECT_EQ(readMe.trailer, "FINALIZADOR0000000001");
    EXPECT_TRUE(findings.isEmpty()) << findings.join('\n').toStdString();
}

TEST_F(JournalFilesTest, EntityWithoutRecordsGetsAnEmptyCadastroAndAWrittenLeiame)
{
    const PadRun run = februaryOf(entity12);
    CadastroFile cadastro(run, writtenOn);
    const WrittenPadFile register_ = write(cadastro, file(1), run);
    EXPECT_TRUE(register_.lines.isEmpty());
    EXPECT_EQ(register_.trailer, "FINALIZADOR0000000000");
    EXPECT_EQ(register_.state, PadFileState::NoRecords);
    EXPECT_FALSE(register_.exported);

    LeiameFile leiame(cadastro.lastNotes());
    const WrittenPadFile readMe = write(leiame, file(2), run);
    EXPECT_EQ(readMe.lines, QStringList {padded("Sem Informações", 100)});
    EXPECT_EQ(readMe.trailer, "FINALIZADOR0000000001");
    EXPECT_EQ(readMe.state, PadFileState::Written);
    EXPECT_TRUE(readMe.exported);
}

TEST(LeiameLineTest, NotesOrSemInformacoes)
{
    const struct
    {
        const char *notes;
        QString line;
    } cases[] = {
            {"", padded("Sem Informações", 100)},
            // Blanks and line breaks alone are no notes.
            {"  \r\n ", padded("Sem Informações", 100)},
            {" Obras\r\nem andamento ", padded(" Obras em andamento ", 1024)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LeiameFile::line(QString::fromUtf8(c.notes)), c.line) << c.notes;
}

// The last item writes its three files in order through the run controller.
TEST(JournalItemTest, RunWritesJournalCadastroAndLeiame)
{
    PadRunHarness harness;
    harness.database.run(fixtureScript("cadastro.sql"));
    harness.database.run(fixtureScript("journal.sql"));
    JournalWriters::registerIn(harness.controller);
    harness.runValue.items.fill(false);
    harness.runValue.items[int(PadItem::TCE_4111)] = true;
    harness.controller.GERA_PAD(harness.runValue);
    EXPECT_EQ(harness.observer.fileNames(),
              QStringList({"TCE_4111.txt", "CADASTRO.txt", "LEIAME.txt"}));
    // January: the journal's lines of January, CADASTRO's two records, LEIAME's one line.
    const QString leiame = Windows1252::decode(harness.outputBytes("LEIAME.txt"));
    EXPECT_TRUE(leiame.contains("Balancete conferido em março. Sem ressalvas."));
    EXPECT_TRUE(leiame.endsWith("FINALIZADOR0000000001"));
    EXPECT_TRUE(harness.outputBytes("CADASTRO.txt").endsWith("FINALIZADOR0000000002"));
    EXPECT_TRUE(harness.outputBytes("TCE_4111.txt").endsWith("FINALIZADOR0000000004"));
}

} // namespace
