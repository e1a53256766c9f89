/*
 * Tests the register file writers against golden lines on a fixture database. Some tests read a
 * writer's statement directly, some go through the file frame with its header, trailer and state,
 * and the last ones go through whole runs of the controller. RegisterFilesTest and its
 * parameterized subclasses share one database for the suite, so every case that inserts, deletes
 * or damages rows undoes the change, in TearDown or right after writing. Findings reach the
 * fixture's list as "code id" strings, in the order the writers report them.
 */
#include "FixtureDatabase.h"
#include "GoldenLayout.h"
#include "PadRunHarness.h"
#include "RecordingMessageSink.h"
#include "RegisterGolden.h"
#include "TestEnvironment.h"
#include "WriterLines.h"
#include "googletest.h"

#include "pad/PadFileItems.h"
#include "pad/PadRun.h"
#include "pad/expenditure/EmpenhoFile.h"
#include "pad/registers/BudgetRegister.h"
#include "pad/registers/BudgetRegisterFile.h"
#include "pad/registers/CredorFile.h"
#include "pad/registers/CtaDispFile.h"
#include "pad/registers/ElementLevel.h"
#include "pad/registers/RecursoFile.h"
#include "pad/registers/RegisterWriters.h"
#include "platform/text/Windows1252.h"

#include <QFile>
#include <QStringList>

#include <memory>

namespace {

using GoldenLayout::zeros;
using RegisterGolden::codeAndName;
using RegisterGolden::ctaDisp;
using RegisterGolden::orgao;
using RegisterGolden::recurso;
using RegisterGolden::uniorcam;

// Reads a fixture SQL script as UTF-8. A failed open is reported, and the function then returns
// empty text.
QString fixtureScript(const QString &name)
{
    QFile file(TestEnvironment::fixturesFolder() + u'/' + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromUtf8(file.readAll());
}

// The sizes are asserted first so that the loop never indexes past either list. On a size mismatch
// every written line is printed. Per-line messages number lines from 1.
void expectLines(const QStringList &written, const QStringList &expected)
{
    ASSERT_EQ(written.size(), expected.size()) << written.join('\n').toStdString();
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_EQ(written.at(i), expected.at(i)) << "line " << i + 1;
}

// The run of entity 1 (type 1) for January 2019 with resource codes, CONTAC and only organs
// and units with allocations.
PadRun januaryOfEntity(int empresa)
{
    PadRun run;
    run.year = "2019";
    run.start = QDate(2019, 1, 1);
    run.end = QDate(2019, 1, 31);
    run.entity.code = empresa;
    // The filter begins with " AND", so it can be appended to an existing WHERE.
    // CtaDispFile::whereClause below turns it into an opening clause.
    run.entity.filter = QStringLiteral(" AND (TABEMPRESA.EMPRESA = '%1') ").arg(empresa);
    run.parameters.vSIAPC = "V";
    run.parameters.vCampoConta = "a.CONTAC as CONTA, ";
    run.parameters.vCadRelacFicha = "S";
    // A fresh folder per run keeps the files of different tests apart. The trailing '/' is needed
    // because write() joins the folder and file name directly.
    run.outputFolder = TestEnvironment::newFolder() + u'/';
    return run;
}

PadRun januaryOfGroup(int grupo)
{
    // Starts from entity code 0 and hands the group to setGroup.
    PadRun run = januaryOfEntity(0);
    run.entity.setGroup(grupo);
    return run;
}

// A file written through the frame: its detail lines, trailer, state and whether it counts as
// exported.
struct WrittenFile
{
    QStringList lines;
    // The file's last line, kept apart so that lines holds only the detail lines.
    QString trailer;
    PadFileState state = PadFileState::Filling;
    // What frame.write returned. A file with no records is written but does not count as exported.
    bool exported = false;
};

// The register files' writers on one fixture database for the suite.
class RegisterFilesTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Built once for the suite. The parameterized subclasses inherit this static, so they see
        // the same rows and any change they leave behind.
        database = std::make_unique<FixtureDatabase>(
                QStringList {"basic.sql", "codelists.sql", "registers.sql"});
    }
    static void TearDownTestSuite() { database.reset(); }

    PadFindingSink recordFindings()
    {
        // Captures this, so the sink must not outlive the test. Each finding becomes, for example,
        // "CRE_01 CREDOR: 13".
        return [this](const PadFinding &finding) {
            findings << finding.code + u' ' + finding.id;
        };
    }

    static WrittenFile write(PadFileWriter &writer, PadItem item, const PadRun &run)
    {
        // A new observer per file, so the last status row is the file just written.
        RecordingPadObserver observer;
        PadFileFrame frame(run, database->connection(), observer);
        WrittenFile written;
        written.exported = frame.write(PadFileItems::file(item), writer);
        written.state = observer.rows.constLast().state;
        QFile file(run.outputFolder + PadFileItems::file(item).fileName);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        // Splitting on CRLF leaves the header first and the trailer last, because the frame writes
        // no CRLF after the trailer. Otherwise takeLast would take an empty string.
        written.lines = Windows1252::decode(file.readAll()).split(QStringLiteral("\r\n"));
        written.lines.removeFirst();
        written.trailer = written.lines.takeLast();
        return written;
    }

    WrittenFile budgetRegister(PadItem item, const PadRun &run)
    {
        // Writers built here report into this fixture's findings. write() is static and knows
        // nothing of them.
        BudgetRegisterFile writer(BudgetRegister::of(item), run, database->connection(),
                                  recordFindings());
        return write(writer, item, run);
    }

    // The lines straight from a writer's statement, without the frame.
    static QStringList lines(PadFileWriter &writer)
    {
        // No header, no trailer and no state: only the lines that the writer's own statement
        // produces.
        return WriterLines::of(database->connection(), writer, writer.statement());
    }

    // Inline static, so the suite setup can create it without a definition elsewhere.
    static inline std::unique_ptr<FixtureDatabase> database;
    QStringList findings;
};

// Each level follows from how far the zeros at the end of the code reach. "33903900000000" has
// zeros from character 7 on and gives "5". A code whose last two characters are not both zero, or
// an empty code, gives "0".
TEST(ElementLevelTest, LevelByTheZerosTheCodeEndsIn)
{
    const struct
    {
        const char *code;
        const char *level;
    } cases[] = {
            {"30000000000000", "1"},
            {"00000000000000", "1"},
            // Characters 3 to 14 zeros.
            {"33000000000000", "2"},
            {"33900000000000", "3"},
            {"33910000000000", "4"},
            // A non-zero element, zeros from character 7 on.
            {"33903900000000", "5"},
            // A non-zero breakdown (characters 7 and 8), zeros from 9 on.
            {"33903972000000", "6"},
            {"33903972010000", "7"},
            {"33903972010200", "8"},
            // The last two characters are not both zero.
            {"33903972010203", "0"},
            {"33903972010230", "0"},
            {"", "0"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ElementLevel::NivelRubrica(QString::fromLatin1(c.code)), c.level) << c.code;
}

// The code list's edited columns are read by position as the line's fields.
TEST(BudgetRegisterTest, CodeListColumnsAreTheLinesFields)
{
    // The code list's fields and the register's fields are matched by index. Any difference in
    // count or width would shift every later field of the line.
    for (const BudgetRegister &budgetRegister : BudgetRegister::all()) {
        const PadCodeList &list = PadCodeList::of(budgetRegister.codeList);
        SCOPED_TRACE(list.table.toStdString());
        ASSERT_EQ(list.fields.size(), budgetRegister.fields.size());
        for (std::size_t field = 0; field < list.fields.size(); ++field)
            EXPECT_EQ(list.fields.at(field).size, budgetRegister.fields.at(field).width) << field;
    }
}

// Another owner's rows (entity 2's function) and the other type letter (group 1's) are not
// written.
TEST_F(RegisterFilesTest, CodeListOfTheOwnerThenTheWholeRegister)
{
    const WrittenFile file = budgetRegister(PadItem::FUNCAO, januaryOfEntity(1));
    // Both the set of lines and their order must match the golden list.
    expectLines(file.lines, RegisterGolden::funcao());
    EXPECT_EQ(file.trailer, "FINALIZADOR0000000007");
    EXPECT_EQ(file.state, PadFileState::Written);
    EXPECT_TRUE(file.exported);
}

TEST_F(RegisterFilesTest, CodeListRowsAloneMakeAWrittenFile)
{
    // Code-list rows with no register rows still give a written, exported file.
    const WrittenFile listOnly = budgetRegister(PadItem::PROGRAMA, januaryOfEntity(1));
    expectLines(listOnly.lines, RegisterGolden::programa());
    EXPECT_EQ(listOnly.state, PadFileState::Written);
    EXPECT_TRUE(listOnly.exported);

    // Entity 2 has none of either. The frame still writes the header and a trailer with count
    // zero, marks the file NoRecords and does not count it as exported.
    const WrittenFile nothing = budgetRegister(PadItem::PROGRAMA, januaryOfEntity(2));
    EXPECT_TRUE(nothing.lines.isEmpty());
    EXPECT_EQ(nothing.trailer, "FINALIZADOR0000000000");
    EXPECT_EQ(nothing.state, PadFileState::NoRecords);
    EXPECT_FALSE(nothing.exported);
}

struct OwnerCase
{
    const char *name;
    PadRun run;
    QStringList expected;
};

class OrgaoTest : public RegisterFilesTest, public testing::WithParamInterface<OwnerCase>
{ };

TEST_P(OrgaoTest, OrgansOfTheEntityType)
{
    // Only the detail lines are compared. State and findings are not checked here.
    expectLines(budgetRegister(PadItem::ORGAO, GetParam().run).lines, GetParam().expected);
}

PadRun withAllOrgans(PadRun run)
{
    // "N" in place of the default "S" lists organs and units that have no allocations, as the
    // cases below show.
    run.parameters.vCadRelacFicha = "N";
    return run;
}

// The first line of both type-two cases.
const QString camaraList = orgao("2019", "01", "CÂMARA MUNICIPAL");

// The case name becomes the test's name, so it must stay unique and hold only identifier
// characters.
INSTANTIATE_TEST_SUITE_P(
        Owners, OrgaoTest,
        testing::Values(
                OwnerCase {"TypeOneWithAllocations", januaryOfEntity(1), RegisterGolden::orgao()},
                // Organ 03, without allocations, is listed; the council's is not, its only unit
                // being of court code 02.
                OwnerCase {"TypeOneEveryOrgan", withAllOrgans(januaryOfEntity(1)),
                           RegisterGolden::orgao() << orgao("2019", "03", "SECRETARIA DE OBRAS")},
                // A type-2 entity has no unit condition: the council's organ too.
                OwnerCase {"TypeTwoWithAllocations",
                           januaryOfEntity(2),
                           {camaraList, orgao("2019", "01", "GABINETE DO PREFEITO"),
                            orgao("2019", "02", "SECRETARIA DA FAZENDA"),
                            orgao("2019", "10", "CÂMARA MUNICIPAL")}},
                OwnerCase {"TypeTwoEveryOrgan",
                           withAllOrgans(januaryOfEntity(2)),
                           {camaraList, orgao("2019", "01", "GABINETE DO PREFEITO"),
                            orgao("2019", "02", "SECRETARIA DA FAZENDA"),
                            orgao("2019", "03", "SECRETARIA DE OBRAS"),
                            orgao("2019", "10", "CÂMARA MUNICIPAL")}}),
        [](const testing::TestParamInfo<OwnerCase> &info) { return info.param.name; });

class UniorcamTest : public RegisterFilesTest, public testing::WithParamInterface<OwnerCase>
{ };

TEST_P(UniorcamTest, UnitsOfTheEntityTypeWithItsCnpj)
{
    expectLines(budgetRegister(PadItem::UNIORCAM, GetParam().run).lines, GetParam().expected);
}

// Each UNIORCAM line ends with a CNPJ. The cases below show the owner's CNPJ in the lines of
// entities 1 and 3, in place of any other.
const QString cnpj1 = "87612826000190";
const QString cnpj3 = "20931672000128";

INSTANTIATE_TEST_SUITE_P(
        Owners, UniorcamTest,
        testing::Values(
                OwnerCase {"TypeOneWithAllocations", januaryOfEntity(1),
                           RegisterGolden::uniorcam()},
                OwnerCase {"TypeOneEveryUnit", withAllOrgans(januaryOfEntity(1)),
                           RegisterGolden::uniorcam()
                                   << uniorcam("2019", "02", "02", "TESOURARIA", "01", cnpj1)
                                   << uniorcam("2019", "03", "01", "SECRETARIA DE OBRAS", "01",
                                               cnpj1)},
                // Only the units of court code 02.
                OwnerCase {
                        "TypeTwo",
                        withAllOrgans(januaryOfEntity(2)),
                        {uniorcam("2019", "10", "01", "CÂMARA MUNICIPAL", "02", "01612826000110")}},
                // Entity 3 has no budget lines: the units that the other entities' lines use,
                // with its CNPJ.
                OwnerCase {"AllocationsOfOtherEntities",
                           januaryOfEntity(3),
                           {uniorcam("2019", "01", "01", "GABINETE DO PREFEITO", "01", cnpj3),
                            uniorcam("2019", "02", "01", "SECRETARIA DA FAZENDA", "01", cnpj3),
                            uniorcam("2019", "10", "01", "CÂMARA MUNICIPAL", "02", cnpj3)}},
                // The same for group 3.
                OwnerCase {"GroupAllocations",
                           januaryOfGroup(3),
                           {uniorcam("2019", "01", "01", "GABINETE DO PREFEITO", "01", cnpj3),
                            uniorcam("2019", "02", "01", "SECRETARIA DA FAZENDA", "01", cnpj3),
                            uniorcam("2019", "10", "01", "CÂMARA MUNICIPAL", "02", cnpj3)}},
                // Group 3's only member is of type 3: no unit condition, its CNPJ.
                OwnerCase {"GroupWithoutTypeOne",
                           withAllOrgans(januaryOfGroup(3)),
                           {uniorcam("2019", "01", "01", "GABINETE DO PREFEITO", "01", cnpj3),
                            uniorcam("2019", "02", "01", "SECRETARIA DA FAZENDA", "01", cnpj3),
                            uniorcam("2019", "02", "02", "TESOURARIA", "01", cnpj3),
                            uniorcam("2019", "03", "01", "SECRETARIA DE OBRAS", "01", cnpj3),
                            uniorcam("2019", "10", "01", "CÂMARA MUNICIPAL", "02", cnpj3)}}),
        [](const testing::TestParamInfo<OwnerCase> &info) { return info.param.name; });

// A unit whose power or court code is null: whether it is the entity's cannot be told, so
// UNIORCAM leaves it out, and a type-1 entity's ORGAO an organ with no unit of another court code
// than "02" but that one; each is a finding and the file ends as incorrect.
struct NullUnitCase
{
    const char *name;
    const char *damage;
    const char *repair;
    // The register's lines left out (the code list's same lines come first and stay).
    QStringList orgaoLeftOut;
    QStringList uniorcamLeftOut;
    QStringList findings;
};

class NullUnitTest : public RegisterFilesTest, public testing::WithParamInterface<NullUnitCase>
{
protected:
    // Repairs the shared database even when the test fails, so later tests see the fixture
    // unchanged.
    void TearDown() override { database->run(QString::fromLatin1(GetParam().repair)); }

    // Removes the last occurrence of each line, because an identical line from the code list comes
    // earlier and must stay.
    static QStringList withoutLast(QStringList lines, const QStringList &leftOut)
    {
        for (const QString &line : leftOut)
            lines.removeAt(lines.lastIndexOf(line));
        return lines;
    }
};

TEST_P(NullUnitTest, TheUnitAndOrganLeftOutAreFindings)
{
    const NullUnitCase &damage = GetParam();
    // Damages the shared row before writing. TearDown repairs it.
    database->run(QString::fromLatin1(damage.damage));
    const WrittenFile organs = budgetRegister(PadItem::ORGAO, januaryOfEntity(1));
    const WrittenFile units = budgetRegister(PadItem::UNIORCAM, januaryOfEntity(1));

    expectLines(organs.lines, withoutLast(RegisterGolden::orgao(), damage.orgaoLeftOut));
    expectLines(units.lines, withoutLast(RegisterGolden::uniorcam(), damage.uniorcamLeftOut));
    // ORGAO turns Incorrect only when it left an organ out: in the Power case it writes every
    // line. UNIORCAM is Incorrect in both cases.
    EXPECT_EQ(organs.state,
              damage.orgaoLeftOut.isEmpty() ? PadFileState::Written : PadFileState::Incorrect);
    EXPECT_EQ(units.state, PadFileState::Incorrect);
    // ORGAO is written before UNIORCAM, so its finding comes first.
    EXPECT_EQ(findings, damage.findings);
}

INSTANTIATE_TEST_SUITE_P(
        Units, NullUnitTest,
        testing::Values(
                NullUnitCase {"Power",
                              "UPDATE TABUNIDADE SET PODER = NULL WHERE CODLO = '010201'",
                              "UPDATE TABUNIDADE SET PODER = 1 WHERE CODLO = '010201'",
                              {},
                              {uniorcam("2019", "02", "01", "SECRETARIA DA FAZENDA", "01", cnpj1)},
                              {"UNI_02 UNIDADE: 0201, TABUNIDADE.PODER"}},
                // The only unit of organ 01.
                NullUnitCase {"CourtCode",
                              "UPDATE TABUNIDADE SET CODTCE = NULL WHERE CODLO = '010101'",
                              "UPDATE TABUNIDADE SET CODTCE = '01' WHERE CODLO = '010101'",
                              {orgao("2019", "01", "GABINETE DO PREFEITO")},
                              {uniorcam("2019", "01", "01", "GABINETE DO PREFEITO", "01", cnpj1)},
                              {"ORG_02 ORGAO: 01, TABUNIDADE.CODTCE",
                               "UNI_02 UNIDADE: 0101, TABUNIDADE.CODTCE"}}),
        [](const testing::TestParamInfo<NullUnitCase> &info) { return info.param.name; });

TEST_F(RegisterFilesTest, ElementsOncePerYearOfUse)
{
    const WrittenFile file = budgetRegister(PadItem::RUBRICA, januaryOfEntity(1));
    expectLines(file.lines, RegisterGolden::rubrica());
    // The findings are printed on failure so that an unexpected element report shows what it was.
    EXPECT_TRUE(findings.isEmpty()) << findings.join('\n').toStdString();
}

// Returns the first line that starts with the code, or an empty string when none does. An empty
// result then fails the contains check below unless an empty line was written.
QString expectedResourceLine(const QStringList &lines, const QString &code)
{
    for (const QString &line : lines) {
        if (line.startsWith(code))
            return line;
    }
    return QString();
}

// The resource code of a commitment in EMPENHO (positions 37-40) is a code of RECURSO.
TEST_F(RegisterFilesTest, ResourcesCodedAsTheCommitmentsAre)
{
    // With vSIAPC "V", both commitments carry resource 1040 and RECURSO must list a line for 1040.
    // With "F" they carry 0040, and the list holds only 0001 and 0040.
    const struct
    {
        const char *vSIAPC;
        QStringList expected;
        const char *commitmentResource;
    } cases[] = {
            {"V", RegisterGolden::recurso(), "1040"},
            {"F",
             {recurso("0001", "RECURSO LIVRE", "RECURSO LIVRE"),
              recurso("0040", "AÇÕES E SERVIÇOS DE SAÚDE", "AÇÕES E SERVIÇOS DE SAÚDE")},
             "0040"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.vSIAPC);
        PadRun run = januaryOfEntity(1);
        run.parameters.vSIAPC = c.vSIAPC;
        RecursoFile recursoFile(run);
        const QStringList written = lines(recursoFile);
        expectLines(written, c.expected);
        EmpenhoFile empenho(run);
        const QStringList commitments = lines(empenho);
        ASSERT_EQ(commitments.size(), 2);
        for (const QString &line : commitments)
            EXPECT_EQ(line.mid(36, 4), c.commitmentResource);
        const QString resourceLine = expectedResourceLine(c.expected, c.commitmentResource);
        EXPECT_TRUE(written.contains(resourceLine));
    }
}

// The resource group is text: a group that is no number leaves its row out instead of ending the
// file with a conversion error.
TEST_F(RegisterFilesTest, AResourceGroupThatIsNoNumberIsLeftOut)
{
    // A text group and an empty group. Neither may appear or stop the file, so the output must
    // still equal the unchanged golden list.
    database->run(QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) "
                                 "VALUES ('X', '001', 'SEM GRUPO')"));
    database->run(QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) "
                                 "VALUES ('', '002', 'GRUPO VAZIO')"));
    const PadRun run = januaryOfEntity(1);
    RecursoFile recursoFile(run);
    expectLines(lines(recursoFile), RegisterGolden::recurso());
    // Runs even when expectLines fails, because its assertion returns only from the helper.
    database->run(QStringLiteral("DELETE FROM VINCODIGO WHERE VINGRUPO IN ('X', '')"));
}

struct CtaDispCase
{
    const char *name;
    PadRun run;
    QStringList expected;
};

class CtaDispTest : public RegisterFilesTest, public testing::WithParamInterface<CtaDispCase>
{ };

TEST_P(CtaDispTest, AccountsWithABalanceRecordUpToThePeriod)
{
    const PadRun &run = GetParam().run;
    // Copied before the writer is built, to check afterwards that building and reading the writer
    // left the run's filter as it was.
    const QString filter = run.entity.filter;
    CtaDispFile writer(run, recordFindings());
    expectLines(lines(writer), GetParam().expected);
    EXPECT_EQ(run.entity.filter, filter);
    EXPECT_TRUE(findings.isEmpty()) << findings.join('\n').toStdString();
}

PadRun withAccountColumn(const char *vCampoConta, PadRun run)
{
    run.parameters.vCampoConta = vCampoConta;
    return run;
}

PadRun inJune(PadRun run)
{
    run.end = QDate(2019, 6, 30);
    return run;
}

PadRun withSourceCodes(PadRun run)
{
    run.parameters.vSIAPC = "F";
    return run;
}

// The accounts' own numbers: bank 104's in nine characters.
const QStringList accountNumbers = {ctaDisp("00000000000111111901", "0201", "1001", "00104",
                                            "00412", "00000000006000000001", "1", "1"),
                                    ctaDisp("00000000000111111902", "0201", "1040", "00041",
                                            "00100", "00000000000000000002", "2", "1"),
                                    ctaDisp("00000000000111111903", "0201", "1001", "00001",
                                            "03456", "00000000000000000003", "3", "1")};

// Appears only when the period ends in June, as an account whose balance record is dated after
// January.
const QString juneAccount = ctaDisp("00000000000111111904", "0201", "1001", "00001", "03456",
                                    "00000000000000077777", "4", "1");
// Entity 2 is of type 2.
const QString councilAccount = ctaDisp("00000000000111111905", "0101", "1001", "00748", "00101",
                                       "00000000000000030303", "1", "2");

// "Conta" and "ContaWithoutParameterRow" pass the column with and without a trailing space and
// must give the same lines. The group run adds the council account, because entity 2 belongs to
// group 1.
INSTANTIATE_TEST_SUITE_P(
        Settings, CtaDispTest,
        testing::Values(CtaDispCase {"Contac", januaryOfEntity(1), RegisterGolden::ctaDisp()},
                        CtaDispCase {"Conta", withAccountColumn("a.CONTA, ", januaryOfEntity(1)),
                                     accountNumbers},
                        // Without a parameter row.
                        CtaDispCase {"ContaWithoutParameterRow",
                                     withAccountColumn("a.CONTA,", januaryOfEntity(1)),
                                     accountNumbers},
                        CtaDispCase {"SourceCodes",
                                     withSourceCodes(januaryOfEntity(1)),
                                     {ctaDisp("00000000000111111901", "0201", "0001", "00104",
                                              "00412", "00000000006000012345", "1", "1"),
                                      ctaDisp("00000000000111111902", "0201", "0040", "00041",
                                              "00100", "0000000000061234560X", "2", "1"),
                                      ctaDisp("00000000000111111903", "0201", "0001", "00001",
                                              "03456", "00000000000000055551", "3", "1")}},
                        CtaDispCase {"June", inJune(januaryOfEntity(1)),
                                     RegisterGolden::ctaDisp() << juneAccount},
                        CtaDispCase {"Group", januaryOfGroup(1),
                                     RegisterGolden::ctaDisp() << councilAccount}),
        [](const testing::TestParamInfo<CtaDispCase> &info) { return info.param.name; });

// Entity 2's account 5 damaged: a finding of the runs that take entity 2, and of them alone.
struct LeftOutAccountCase
{
    const char *name;
    const char *damage;
    const char *repair;
    PadRun run;
    QStringList findings;
};

class LeftOutAccountTest : public RegisterFilesTest,
                           public testing::WithParamInterface<LeftOutAccountCase>
{
protected:
    // The damage is applied before the writer is built, and TearDown restores the row whether or
    // not the test passed.
    void SetUp() override { database->run(QString::fromLatin1(GetParam().damage)); }
    void TearDown() override { database->run(QString::fromLatin1(GetParam().repair)); }
};

TEST_P(LeftOutAccountTest, IsAFindingOfItsOwnEntitysRun)
{
    CtaDispFile writer(GetParam().run, recordFindings());
    // Only the findings are checked here. The written file is ignored.
    write(writer, PadItem::CTA_DISP, GetParam().run);
    EXPECT_EQ(findings, GetParam().findings);
}

// Each damage statement is paired with the statement that puts the same row back, with the same
// values.
const char *const withoutDetail = "DELETE FROM DESCON_DETALHE WHERE CONTA = 5";
const char *const detailBack = "INSERT INTO DESCON_DETALHE (CONTA, BALCO_TCE, VINGRUPO, VINCODIGO, "
                               "FONCODIGO) VALUES (5, '111111905', '001', '001', '0001')";
// The court ledger account has its balance record of January, but no row in the court chart.
const char *const withoutChartRow = "DELETE FROM CONPLA_TCE WHERE BALCO = '111111905'";
const char *const chartRowBack = "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO) VALUES "
                                 "('111111905', 'SICREDI - CÂMARA', 'A')";
const QStringList noDetailFinding {"CTA_02 CONTA: 5, DETALHE DA CONTA"};
const QStringList noChartRowFinding {"CTA_02 CONTA: 5, CONTA TCE: 111111905"};

INSTANTIATE_TEST_SUITE_P(
        Owners, LeftOutAccountTest,
        testing::Values(
                LeftOutAccountCase {
                        "DetailOfAnotherEntity", withoutDetail, detailBack, januaryOfEntity(1), {}},
                LeftOutAccountCase {"DetailOfTheEntity", withoutDetail, detailBack,
                                    januaryOfEntity(2), noDetailFinding},
                LeftOutAccountCase {"DetailOfAMember", withoutDetail, detailBack, januaryOfGroup(1),
                                    noDetailFinding},
                LeftOutAccountCase {"ChartRowOfAnotherEntity",
                                    withoutChartRow,
                                    chartRowBack,
                                    januaryOfEntity(1),
                                    {}},
                LeftOutAccountCase {"ChartRowOfTheEntity", withoutChartRow, chartRowBack,
                                    januaryOfEntity(2), noChartRowFinding},
                LeftOutAccountCase {"ChartRowOfAMember", withoutChartRow, chartRowBack,
                                    januaryOfGroup(1), noChartRowFinding}),
        [](const testing::TestParamInfo<LeftOutAccountCase> &info) { return info.param.name; });

TEST(CtaDispFilterTest, TheEntityFilterOpensTheWhereClause)
{
    // The leading " AND " becomes " WHERE ", and the rest is kept as it is, including whether a
    // space trails it.
    EXPECT_EQ(CtaDispFile::whereClause(" AND (b.EMPRESA = '1') "), " WHERE (b.EMPRESA = '1') ");
    EXPECT_EQ(CtaDispFile::whereClause(" AND (b.EMPRESA=1 OR b.EMPRESA=2)"),
              " WHERE (b.EMPRESA=1 OR b.EMPRESA=2)");
}

// width is the length of every line, position is the zero-based index where the cut value must
// appear, written is that value and finding is the single report expected.
struct CutCase
{
    const char *name;
    // Added to the fixture for the case and removed after it.
    const char *rows;
    const char *undo;
    PadItem item;
    int width;
    int position;
    QString written;
    QString finding;
};

class RegisterCutFieldTest : public RegisterFilesTest, public testing::WithParamInterface<CutCase>
{ };

// A code wider than its field keeps its last digits, the line its width, and the line is
// reported.
TEST_P(RegisterCutFieldTest, CutCodeKeepsTheWidthAndIsReported)
{
    const CutCase &cut = GetParam();
    // Rows of the case only. undo runs right after writing, before any expectation, so a failing
    // check does not leave them behind.
    database->run(QString::fromLatin1(cut.rows));
    const PadRun run = januaryOfEntity(1);
    std::unique_ptr<PadFileWriter> writer;
    // The credor writer takes neither the run nor the connection. Every other item goes through
    // the budget register writer of that item.
    if (cut.item == PadItem::CREDOR)
        writer = std::make_unique<CredorFile>(recordFindings());
    else
        writer = std::make_unique<BudgetRegisterFile>(BudgetRegister::of(cut.item), run,
                                                      database->connection(), recordFindings());
    const WrittenFile file = write(*writer, cut.item, run);
    database->run(QString::fromLatin1(cut.undo));
    QStringList cutLines;
    for (const QString &line : file.lines) {
        // Cutting must keep every line at the fixed width, not only the line that was cut.
        EXPECT_EQ(line.size(), cut.width);
        if (line.mid(cut.position, cut.written.size()) == cut.written)
            cutLines << line;
    }
    // Exactly one line carries the cut value, at the expected position.
    EXPECT_EQ(cutLines.size(), 1) << file.lines.join('\n').toStdString();
    EXPECT_EQ(findings, QStringList {cut.finding});
}

INSTANTIATE_TEST_SUITE_P(
        Fields, RegisterCutFieldTest,
        testing::Values(
                // Nineteen digits of a telephone in 15.
                CutCase {"CredorTelephone",
                         "INSERT INTO DESFOR (CODIF, CODTIP, NOME, TELEF) VALUES "
                         "(13, '01', 'TELEFONIA SUL', '(051) 3333-4444 / 9999-8888')",
                         "DELETE FROM DESFOR WHERE CODIF = 13", PadItem::CREDOR, 238, 204,
                         "333444499998888", "CRE_01 CREDOR: 13"},
                // A sub-breakdown of eight digits makes a 16-digit element code.
                CutCase {"RubricaSubBreakdown",
                         "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, CODIF, CATEC, "
                         "DESDOBRO, SUBDESDOBRO) VALUES (3, 6, 2, '2019-01-20', 10.00, 10, "
                         "'3.3.90.39.00', '72', '010203.04')",
                         "DELETE FROM DESPES WHERE PKEMP = 3", PadItem::RUBRICA, 132, 4,
                         "033903972010203", "RUB_01 RUBRICA: 2019/3390397201020304"}),
        [](const testing::TestParamInfo<CutCase> &info) { return info.param.name; });

// An element code too long for its field is cut alike in the commitments and in the element
// register: both keep its first digits, so the commitment refers to a listed element.
TEST_F(RegisterFilesTest, EmpenhoAndRubricaCutAnElementAlike)
{
    // A commitment with both a sub-breakdown and resource columns, so that it also appears in
    // EMPENHO.
    database->run("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, CODIF, CATEC, "
                  "DESDOBRO, SUBDESDOBRO, VINGRUPO, VINCODIGO) VALUES (3, 6, 2, '2019-01-20', "
                  "10.00, 10, '3.3.90.39.00', '72', '010203.04', '001', '001')");
    const PadRun run = januaryOfEntity(1);
    const WrittenFile rubrica = budgetRegister(PadItem::RUBRICA, run);
    EmpenhoFile empenhoWriter(run, recordFindings());
    const WrittenFile empenho = write(empenhoWriter, PadItem::EMPENHO, run);
    // Removed before the checks, so that the shared database is restored even if one of them
    // fails.
    database->run("DELETE FROM DESPES WHERE PKEMP = 3");

    QStringList elements;
    for (const QString &line : empenho.lines) {
        // Picks only the lines of the inserted commitment by their 13-character key at index 44.
        // The element code sits at index 21 with width 15.
        if (line.mid(44, 13) == u"0002019000006")
            elements << line.mid(21, 15);
    }
    ASSERT_EQ(elements, QStringList {"033903972010203"});
    QStringList listed;
    for (const QString &line : rubrica.lines)
        listed << line.mid(4, 15);
    // The cut code must be listed exactly once, so that the commitment refers to an existing
    // element line.
    EXPECT_EQ(listed.count(elements.at(0)), 1) << listed.join(' ').toStdString();
    // RUBRICA is written first, so its report precedes the commitment's. Each file reports the cut
    // once.
    EXPECT_EQ(findings,
              QStringList({"RUB_01 RUBRICA: 2019/3390397201020304", "EMP_02 EMPENHO: 1/2019/6"}));
    EXPECT_EQ(empenho.state, PadFileState::Incorrect);
}

// Whole runs of the eleven files through the run controller and the file frame.
class RegisterRunTest : public testing::Test
{
protected:
    RegisterRunTest()
    {
        // The harness keeps its own database, not the suite's shared one. The parameter row
        // selects SIAPC "V", CTA_DISP "C" and relating allocations ("S").
        run.database.run(fixtureScript("codelists.sql"));
        run.database.run(fixtureScript("registers.sql"));
        run.database.run("INSERT INTO KOVAL_PARAM (SIAPC, CTA_DISP, CAD_RELAC_FICHA) "
                         "VALUES ('V', 'C', 'S')");
        // The writers must be registered before GERA_PAD, or the controller has no writer for the
        // eleven items.
        RegisterWriters::registerIn(run.controller);
    }

    void generate()
    {
        const PadValidation validation = run.validate();
        // A validation error stops the test here and prints the errors that the observer
        // collected.
        ASSERT_FALSE(validation.hasError()) << run.observer.errors.join('\n').toStdString();
        run.controller.GERA_PAD(*validation.run);
    }

    static QByteArray file(const QString &header, const QStringList &lines)
    {
        // The expected bytes: the header, each line followed by CRLF, then a trailer that counts
        // the lines in ten digits with no CRLF after it. Two lines give "FINALIZADOR0000000002".
        // The text is encoded as Windows-1252.
        QString text = header + QStringLiteral("\r\n");
        for (const QString &line : lines)
            text += line + QStringLiteral("\r\n");
        text += QStringLiteral("FINALIZADOR")
                + QString::number(lines.size()).rightJustified(10, u'0');
        return Windows1252::encode(text);
    }

    static QByteArray fileOfEntity1(const QStringList &lines)
    {
        // The entity name is padded to 80 characters, so the header has a fixed width.
        return file(QStringLiteral("87612826000190010120193101201931012019")
                            + QStringLiteral("PREFEITURA MUNICIPAL").leftJustified(80),
                    lines);
    }

    PadFileState stateOf(const QString &fileName) const
    {
        for (const RecordingPadObserver::Row &row : run.observer.rows) {
            if (row.fileName == fileName)
                return row.state;
        }
        // Filling stands for a file that was never listed, because a listed file leaves that state
        // once written.
        return PadFileState::Filling;
    }

    PadRunHarness run;
    RecordingMessageSink sink;
};

TEST_F(RegisterRunTest, ElevenFilesOfATypeOneEntity)
{
    generate();

    // The order matters: the observer's file names must come in this same order. The mixed-case
    // names are the exact output names. CTA_OPER has no lines, so it is expected as NoRecords.
    const std::pair<const char *, QStringList> files[] = {
            {"ORGAO.TXT", RegisterGolden::orgao()},
            {"UNIORCAM.TXT", RegisterGolden::uniorcam()},
            {"FUNCAO.TXT", RegisterGolden::funcao()},
            {"SUBFUNC.TXT", RegisterGolden::subfunc()},
            {"PROGRAMA.TXT", RegisterGolden::programa()},
            {"PROJATIV.TXT", RegisterGolden::projativ()},
            {"RUBRICA.txt", RegisterGolden::rubrica()},
            {"RECURSO.txt", RegisterGolden::recurso()},
            {"CREDOR.TXT", RegisterGolden::credor()},
            {"CTA_DISP.txt", RegisterGolden::ctaDisp()},
            {"CTA_OPER.txt", {}},
    };
    // Allocation 2 of the entity and its commitments use sub-function 301, which neither the
    // register nor the code list holds: SUBFUNC writes its lines and reports the code.
    const QString unlisted = QStringLiteral("SUBFUNC.TXT");
    QStringList names;
    for (const auto &[name, lines] : files) {
        names << name;
        EXPECT_EQ(run.outputBytes(name), fileOfEntity1(lines)) << name;
        const PadFileState written
                = name == unlisted ? PadFileState::Incorrect : PadFileState::Written;
        // Files with no lines are NoRecords. The rest are Written, except SUBFUNC, which writes
        // its lines but ends Incorrect.
        EXPECT_EQ(stateOf(name), lines.isEmpty() ? PadFileState::NoRecords : written) << name;
    }
    EXPECT_EQ(run.observer.fileNames(), names);
    QStringList logged;
    // Walks the error dataset from its first record to Eof. IDs are trimmed before the comparison.
    for (run.cdsXML_Erros.First(); !run.cdsXML_Erros.Eof(); run.cdsXML_Erros.Next())
        logged << run.cdsXML_Erros.FieldByName(u"ID").AsString().trimmed();
    EXPECT_EQ(logged, QStringList {"SUBFUNC: 301, TABSUBFUNCAO"});
    // A run with an incorrect file ends with exactly one message, which points to the error view.
    ASSERT_EQ(sink.messages().size(), 1);
    EXPECT_EQ(sink.messages()[0].text,
              "Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!");
}

// CTA_OPER holds exactly the header and the trailer and does not count as exported.
TEST_F(RegisterRunTest, OperationsFileAloneExportsNothing)
{
    // Unchecks every item, then checks CTA_OPER alone, so the run writes only that file.
    run.settings.checkAll(false);
    run.settings.ckItens[int(PadItem::CTA_OPER)] = true;
    generate();

    // The file is written as header and trailer with a count of zero, yet the run reports that
    // nothing was exported.
    EXPECT_EQ(run.outputBytes("CTA_OPER.txt"), fileOfEntity1({}));
    ASSERT_EQ(sink.messages().size(), 1);
    EXPECT_EQ(sink.messages()[0].text, "Nenhum Arquivo para Ser Exportado!");
}

TEST_F(RegisterRunTest, TypeTwoEntityHasNoOperationsFile)
{
    // Entity 2 is of type 2. Its run lists no CTA_OPER at all, but it still lists CTA_DISP.
    run.settings.edEmpresa = QStringLiteral("2");
    generate();

    EXPECT_FALSE(run.observer.fileNames().contains("CTA_OPER.txt"));
    EXPECT_TRUE(run.observer.fileNames().contains("CTA_DISP.txt"));
    // Splitting on '\n' gives 3 pieces: the header, one unit line, and the trailer, which has no
    // newline after it.
    EXPECT_EQ(run.outputBytes("UNIORCAM.TXT").split('\n').size(), 3);
}

} // namespace
