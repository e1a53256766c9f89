/*
 * Writes register files from a generated sample database and checks only their shape: how many
 * detail lines each has and that every line has the file's fixed width. The suite builds the
 * database once and shares one static connection. Each test builds February 2019 runs for entity 1
 * alone and for entities 1 to 3 as a group. Each writer goes through write, which runs it in a
 * PadFileFrame and reads the file back. Findings are gathered through recordFindings, and both
 * tests end by requiring that no writer reported any.
 */
#include "RecordingPadObserver.h"
#include "TestEnvironment.h"
#include "googletest.h"

#include "SampleDatabase.h"

#include "pad/PadFileFrame.h"
#include "pad/PadFileItems.h"
#include "pad/PadRun.h"
#include "pad/registers/BudgetRegister.h"
#include "pad/registers/BudgetRegisterFile.h"
#include "pad/registers/CredorFile.h"
#include "pad/registers/CtaDispFile.h"
#include "pad/registers/RecursoFile.h"
#include "platform/db/Connection.h"
#include "platform/text/Windows1252.h"

#include <QFile>

#include <memory>

namespace {

// The register writers over the sample municipality of the demo: two months, three entities,
// with its parameter row's settings (source codes, CONTAC, only what allocations use).
class RegisterSampleTest : public testing::Test
{
protected:
    // This runs once for the whole suite, so every test reads the same database, created in a new
    // folder.
    static void SetUpTestSuite()
    {
        const QString path = TestEnvironment::newFolder() + QStringLiteral("/SAMPLE.FDB");
        SampleDatabase(QStringLiteral(ZOBRIA_SCHEMA_SCRIPT), QStringLiteral(ZOBRIA_DEMO_DIR))
                .create(path, {.months = 2, .entities = 3, .rowsPerMonth = 10});
        ConnectionParameters parameters;
        parameters.database = path;
        parameters.user = QStringLiteral("MXQVESKA8");
        // The connection is static so all tests share it, and TearDownTestSuite releases it after
        // the last one.
        connection = std::make_unique<Connection>(parameters);
    }
    static void TearDownTestSuite() { connection.reset(); }

    // Only the mode and the SQL filter differ between the executive and group runs; the filter is
    // a fragment starting with AND over TABEMPRESA.EMPRESA.
    static PadRun februaryOf(GeraPadPor mode, const QString &filter)
    {
        PadRun run;
        run.year = QStringLiteral("2019");
        run.start = QDate(2019, 2, 1);
        run.end = QDate(2019, 2, 28);
        run.entity.mode = mode;
        run.entity.code = 1;
        run.entity.filter = filter;
        run.parameters.vSIAPC = QStringLiteral("F");
        // This is SQL text ending in a comma and a space, so it can stand before further columns
        // in a select list.
        run.parameters.vCampoConta = QStringLiteral("a.CONTAC as CONTA, ");
        run.parameters.vCadRelacFicha = QStringLiteral("S");
        // Each call gets a new folder, so the executive and group files of the same name do not
        // overwrite each other.
        run.outputFolder = TestEnvironment::newFolder() + u'/';
        return run;
    }

    // The detail lines of the file the writer writes through the frame.
    QStringList write(PadFileWriter &writer, PadItem item, const PadRun &run)
    {
        RecordingPadObserver observer;
        PadFileFrame frame(run, *connection, observer);
        // The frame runs the writer for the item's file. The observer records its state, which
        // this helper does not check.
        frame.write(PadFileItems::file(item), writer);
        QFile file(run.outputFolder + PadFileItems::file(item).fileName);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        // The file is decoded as Windows-1252 and split on CRLF. Dropping the first and last
        // pieces leaves only the detail lines, so counts and widths cover nothing else.
        QStringList lines = Windows1252::decode(file.readAll()).split(QStringLiteral("\r\n"));
        lines.removeFirst();
        lines.removeLast();
        return lines;
    }

    PadFindingSink recordFindings()
    {
        // The sink captures this, so a writer holding it must not outlive the fixture. Findings
        // from every case of a test collect in one list.
        return [this](const PadFinding &finding) {
            findings << finding.code + u' ' + finding.id;
        };
    }

    static inline std::unique_ptr<Connection> connection;
    QStringList findings;
};

TEST_F(RegisterSampleTest, RegistersOfTheExecutiveAndTheGroup)
{
    const PadRun executive = februaryOf(GeraPadPor::Entidade, " AND (TABEMPRESA.EMPRESA = '1') ");
    const PadRun group = februaryOf(GeraPadPor::GrupoDeEntidade,
                                    " AND (TABEMPRESA.EMPRESA=1 OR TABEMPRESA.EMPRESA=2 OR "
                                    "TABEMPRESA.EMPRESA=3)");
    // run refers to the local runs above, which outlive the loop.
    const struct
    {
        PadItem item;
        const PadRun &run;
        int width;
        int lines;
    } cases[] = {
            // Four organs of the code list, the six the allocations use.
            {PadItem::ORGAO, executive, 86, 10},
            {PadItem::UNIORCAM, executive, 104, 9},
            {PadItem::FUNCAO, executive, 86, 8},
            {PadItem::SUBFUNC, executive, 87, 9},
            {PadItem::PROGRAMA, executive, 88, 8},
            {PadItem::PROJATIV, executive, 91, 12},
            // Five elements of the code list, the nine valid ones of the register.
            {PadItem::RUBRICA, executive, 132, 14},
            {PadItem::ORGAO, group, 86, 9},
    };
    // Each width is the sum of the layout's field widths; for ORGAO that is 4 + 2 + 80 = 86.
    for (const auto &c : cases) {
        SCOPED_TRACE(PadFileItems::info(c.item).text.toStdString());
        // One BudgetRegisterFile class serves every budget register, picked by BudgetRegister::of,
        // with a new writer for each case.
        BudgetRegisterFile writer(BudgetRegister::of(c.item), c.run, *connection, recordFindings());
        const QStringList lines = write(writer, c.item, c.run);
        EXPECT_EQ(lines.size(), c.lines);
        for (const QString &line : lines)
            EXPECT_EQ(line.size(), c.width);
    }
    // This is checked once after all cases, so a finding from any item fails the test and the
    // message lists all of them.
    EXPECT_TRUE(findings.isEmpty()) << findings.join('\n').toStdString();
}

TEST_F(RegisterSampleTest, ResourcesCreditorsAndBankAccounts)
{
    const PadRun executive = februaryOf(GeraPadPor::Entidade, " AND (TABEMPRESA.EMPRESA = '1') ");
    const PadRun group = februaryOf(GeraPadPor::GrupoDeEntidade,
                                    " AND (TABEMPRESA.EMPRESA=1 OR TABEMPRESA.EMPRESA=2 OR "
                                    "TABEMPRESA.EMPRESA=3)");
    // The writers are built first because cases holds them by reference. CredorFile takes no run,
    // while the other three are bound to their run when built.
    RecursoFile recurso(executive, recordFindings());
    CredorFile credor(recordFindings());
    CtaDispFile accounts(executive, recordFindings());
    // A second CtaDispFile is needed for the group run, since each writer is built with its own
    // run; it expects eight accounts against the executive's four.
    CtaDispFile groupAccounts(group, recordFindings());
    const struct
    {
        PadFileWriter &writer;
        PadItem item;
        const PadRun &run;
        int width;
        int lines;
    } cases[] = {
            {recurso, PadItem::RECURSO, executive, 244, 5},
            // The eight suppliers and the seven responsible persons of the set-up screen.
            {credor, PadItem::CREDOR, executive, 238, 15},
            // The executive's four accounts; third-party deposits (11351) are left out.
            {accounts, PadItem::CTA_DISP, executive, 60, 4},
            {groupAccounts, PadItem::CTA_DISP, group, 60, 8},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(PadFileItems::info(c.item).text.toStdString());
        const QStringList lines = write(c.writer, c.item, c.run);
        EXPECT_EQ(lines.size(), c.lines);
        for (const QString &line : lines)
            EXPECT_EQ(line.size(), c.width);
    }
    EXPECT_TRUE(findings.isEmpty()) << findings.join('\n').toStdString();
}

} // namespace
