#include "TableReads.h"
#include "TestEnvironment.h"
#include "WriterLines.h"
#include "googletest.h"

#include "SampleDatabase.h"

#include "pad/PadRun.h"
#include "pad/expenditure/EmpenhoFile.h"
#include "pad/expenditure/LiquidacFile.h"
#include "pad/expenditure/PagamentFile.h"
#include "platform/db/Connection.h"
#include "platform/db/RowCursor.h"

#include <memory>

namespace {

// The three writers over the sample municipality of the demo: two months, three entities, ten
// commitments per entity and month, each settled and paid.
class ExpenditureSampleTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        const QString path = TestEnvironment::newFolder() + QStringLiteral("/SAMPLE.FDB");
        SampleDatabase(QStringLiteral(ZOBRIA_SCHEMA_SCRIPT), QStringLiteral(ZOBRIA_DEMO_DIR))
                .create(path, {.months = 2, .entities = 3, .rowsPerMonth = 10});
        ConnectionParameters parameters;
        parameters.database = path;
        parameters.user = QStringLiteral("MXQVESKA8");
        connection = std::make_unique<Connection>(parameters);
    }
    static void TearDownTestSuite() { connection.reset(); }

    static PadRun februaryOf(const QString &filter, int empresa, GeraPadPor mode)
    {
        PadRun run;
        run.end = QDate(2019, 2, 28);
        run.entity.filter = filter;
        run.entity.code = empresa;
        run.entity.mode = mode;
        run.parameters.vSIAPC = QStringLiteral("F");
        run.parameters.vCampoContrato = QStringLiteral("SUBSTRING(CTR.CODIGO FROM 1 FOR 4)");
        return run;
    }

    // The number of lines the writer writes; every one must have the layout's width.
    static int lineCount(PadFileWriter &writer, int width)
    {
        return int(WriterLines::ofWidth(*connection, writer, writer.statement(), width).size());
    }

    struct Counts
    {
        int empenho;
        int liquidac;
        int pagament;
    };

    static Counts countsFor(const PadRun &run)
    {
        EmpenhoFile empenho(run);
        LiquidacFile liquidac(run);
        PagamentFile pagament(run, *connection);
        return {lineCount(empenho, 725), lineCount(liquidac, 709), lineCount(pagament, 673)};
    }

    static inline std::unique_ptr<Connection> connection;
};

TEST_F(ExpenditureSampleTest, EveryCommitmentSettlementAndPaymentOfAnEntity)
{
    const Counts counts
            = countsFor(februaryOf(" AND (TABEMPRESA.EMPRESA = '1') ", 1, GeraPadPor::Entidade));
    EXPECT_EQ(counts.empenho, 20);
    EXPECT_EQ(counts.liquidac, 20);
    EXPECT_EQ(counts.pagament, 20);
}

TEST_F(ExpenditureSampleTest, EveryEntityOfTheGroup)
{
    const Counts counts = countsFor(februaryOf(
            " AND (TABEMPRESA.EMPRESA=1 OR TABEMPRESA.EMPRESA=2 OR TABEMPRESA.EMPRESA=3)", 0,
            GeraPadPor::GrupoDeEntidade));
    EXPECT_EQ(counts.empenho, 60);
    EXPECT_EQ(counts.liquidac, 60);
    EXPECT_EQ(counts.pagament, 60);
}

// An entity's allocations are found through the entity, its commitments through its allocations,
// their settlements and payment shares through the commitments: its run reads no table of the
// group's rows from end to end, however many entities the database holds.
TEST_F(ExpenditureSampleTest, AnEntityReadsItsOwnCommitmentsAndPaymentsOnly)
{
    const PadRun run = februaryOf(" AND (TABEMPRESA.EMPRESA = '2') ", 2, GeraPadPor::Entidade);
    const QStringList tables = {"DESDIS", "DESPES", "VIEWLIQ", "RATEIO_PAGAMENTO"};
    const TableReads::Counts before = TableReads::sequential(*connection, tables);
    EmpenhoFile empenho(run);
    LiquidacFile liquidac(run);
    PagamentFile pagament(run, *connection);
    EXPECT_EQ(lineCount(empenho, 725), 20);
    EXPECT_EQ(lineCount(liquidac, 709), 20);
    EXPECT_EQ(lineCount(pagament, 673), 20);
    EXPECT_EQ(TableReads::sequential(*connection, tables), before);
}

} // namespace
