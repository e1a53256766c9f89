#include "TableReads.h"
#include "TestEnvironment.h"
#include "WriterLines.h"
#include "googletest.h"

#include "SampleDatabase.h"

#include "pad/PadRun.h"
#include "pad/balance/BalDespFile.h"
#include "pad/balance/DecretoFile.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/RowCursor.h"

#include <memory>

namespace {

// The two writers over the sample municipality of the demo: two months, three entities, ten
// commitments per entity and month, a decree per entity and month.
class BalanceSampleTest : public testing::Test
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

    static PadRun februaryOf(const QString &filter)
    {
        PadRun run;
        run.year = QStringLiteral("2019");
        run.end = QDate(2019, 2, 28);
        run.entity.filter = filter;
        return run;
    }

    // The lines the writer writes; every one must have the layout's width.
    QStringList lines(PadFileWriter &writer, int width)
    {
        return WriterLines::ofWidth(*connection, writer, writer.statement(), width);
    }

    QStringList balDesp(const PadRun &run)
    {
        BalDespFile writer(run, *connection, recordFindings());
        writer.readMovements();
        return lines(writer, 213);
    }

    QStringList decreto(const PadRun &run)
    {
        DecretoFile writer(run, recordFindings());
        return lines(writer, 84);
    }

    PadFindingSink recordFindings()
    {
        return [this](const PadFinding &finding) {
            findings << finding.code + u' ' + finding.id;
        };
    }

    // The sum in cents of the 13-digit field at position (1-based) of every line.
    static qint64 columnSum(const QStringList &lines, int position)
    {
        qint64 sum = 0;
        for (const QString &line : lines)
            sum += line.mid(position - 1, 13).toLongLong();
        return sum;
    }

    static qint64 centsOf(const QString &sql)
    {
        Query query(*connection, sql);
        query.execute();
        EXPECT_TRUE(query.next());
        return query.value(0).toDecimal().rescaled(2).scaledValue();
    }

    static inline std::unique_ptr<Connection> connection;
    QStringList findings;
};

TEST_F(BalanceSampleTest, BalanceOfAnEntityAddsUpToItsAppropriationsAndCommitments)
{
    const QStringList written = balDesp(februaryOf(" AND (TABEMPRESA.EMPRESA = '1') "));
    // Six ordinary allocations, the special and the extraordinary credit.
    EXPECT_EQ(written.size(), 8);
    EXPECT_EQ(columnSum(written, 32),
              centsOf("SELECT SUM(DOTAC) FROM DESDIS WHERE EMPRESA = 1 AND EXTRA = 'N'"));
    EXPECT_EQ(columnSum(written, 136),
              centsOf("SELECT SUM(P.VADEM) FROM DESPES P INNER JOIN DESDIS D "
                      "ON D.FICHA = P.FICHA WHERE D.EMPRESA = 1 AND P.DATAE <= '2019-02-28'"));
    EXPECT_EQ(columnSum(written, 162), columnSum(written, 136));
    EXPECT_TRUE(findings.isEmpty()) << findings.join('\n').toStdString();
}

TEST_F(BalanceSampleTest, DecreesOfTheGroupUpToFebruary)
{
    const QStringList written = decreto(februaryOf(
            " AND (TABEMPRESA.EMPRESA=1 OR TABEMPRESA.EMPRESA=2 OR TABEMPRESA.EMPRESA=3)"));
    // Per entity: January's supplement, annulment and excess revenue, February's supplement and
    // annulment.
    EXPECT_EQ(written.size(), 15);
    EXPECT_TRUE(findings.isEmpty()) << findings.join('\n').toStdString();
}

// An entity's allocations are found through the entity, its commitments and budget alterations
// through its allocations, its settlements and payments through its commitments: the balance and
// the decrees read none of these tables from end to end.
TEST_F(BalanceSampleTest, AnEntityReadsItsOwnMovementsOnly)
{
    const PadRun run = februaryOf(" AND (TABEMPRESA.EMPRESA = '3') ");
    const QStringList tables = {"DESDIS", "DESPES", "DESALD", "VIEWLIQ", "VIEWVAPAG"};
    const TableReads::Counts before = TableReads::sequential(*connection, tables);
    EXPECT_EQ(balDesp(run).size(), 8);
    EXPECT_EQ(decreto(run).size(), 5);
    EXPECT_EQ(TableReads::sequential(*connection, tables), before);
}

} // namespace
