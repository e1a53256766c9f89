#include "JournalReads.h"
#include "RecordingPadObserver.h"
#include "TestEnvironment.h"
#include "googletest.h"

#include "SampleDatabase.h"

#include "pad/PadFileFrame.h"
#include "pad/PadFileItems.h"
#include "pad/PadRun.h"
#include "pad/trialbalance/RdExtraFile.h"
#include "pad/trialbalance/TrialBalanceFile.h"
#include "platform/db/Connection.h"

#include <QFile>

#include <array>
#include <memory>

namespace {

// The six amounts of a trial-balance line in cents: opening debit and credit balance, debits,
// credits, closing debit and credit balance.
using LineAmounts = std::array<qint64, 6>;

LineAmounts amountsOf(const QString &line)
{
    LineAmounts amounts {};
    for (int i = 0; i < 6; ++i)
        amounts[i] = line.mid(24 + 13 * i, 13).toLongLong();
    return amounts;
}

// The three writers over the sample municipality of the demo: a whole year, three entities,
// four commitments per entity and month, for the group of all entities.
class TrialBalanceSampleTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        const QString path = TestEnvironment::newFolder() + QStringLiteral("/SAMPLE.FDB");
        SampleDatabase(QStringLiteral(ZOBRIA_SCHEMA_SCRIPT), QStringLiteral(ZOBRIA_DEMO_DIR))
                .create(path, {.months = 12, .entities = 3, .rowsPerMonth = 4});
        ConnectionParameters parameters;
        parameters.database = path;
        parameters.user = QStringLiteral("MXQVESKA8");
        connection = std::make_unique<Connection>(parameters);
    }
    static void TearDownTestSuite() { connection.reset(); }

    static PadRun december()
    {
        PadRun run;
        run.year = QStringLiteral("2019");
        run.start = QDate(2019, 12, 1);
        run.end = QDate(2019, 12, 31);
        run.referenceMonth = 12;
        run.entity.mode = GeraPadPor::GrupoDeEntidade;
        run.entity.filter = QStringLiteral(" AND (TABEMPRESA.EMPRESA=1 OR TABEMPRESA.EMPRESA=2 OR "
                                           "TABEMPRESA.EMPRESA=3)");
        run.outputFolder = TestEnvironment::newFolder() + u'/';
        run.parameters.vSIAPC = QStringLiteral("F");
        return run;
    }

    static PadRun decemberOfTheExecutive()
    {
        PadRun run = december();
        run.entity.mode = GeraPadPor::Entidade;
        run.entity.filter = QStringLiteral(" AND (TABEMPRESA.EMPRESA = '1') ");
        return run;
    }

    // The detail lines of the item's file; every one must have the layout's width.
    QStringList lines(const PadRun &run, PadItem item, PadFileWriter &writer, int width)
    {
        RecordingPadObserver observer;
        const PadItemFile &itemFile = PadFileItems::file(item);
        PadFileFrame(run, *connection, observer).write(itemFile, writer);
        QFile file(run.outputFolder + itemFile.fileName);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QStringList written = QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"));
        written = written.mid(1, written.size() - 2);
        for (const QString &line : written)
            EXPECT_EQ(line.size(), width) << line.toStdString();
        return written;
    }

    QStringList trialBalance(const TrialBalanceKind &kind, const PadRun &run = december())
    {
        TrialBalanceFile writer(run, kind, *connection, recordFindings());
        return lines(run, kind.item, writer, 261);
    }

    PadFindingSink recordFindings()
    {
        return [this](const PadFinding &finding) {
            findings << finding.code + u' ' + finding.id;
        };
    }

    static inline std::unique_ptr<Connection> connection;
    QStringList findings;
};

// The lines of level 1 (type and level "S01" at positions 251-253) and the analytic lines,
// summed, and the closing balance of the expenses (account 3).
struct Totals
{
    LineAmounts levelOne {};
    LineAmounts analytic {};
    qint64 closingExpenses = 0;
};

Totals totalsOf(const QStringList &lines)
{
    Totals totals;
    for (const QString &line : lines) {
        const LineAmounts amounts = amountsOf(line);
        if (line.startsWith(u"00000003000000000000"))
            totals.closingExpenses = amounts[4] + amounts[5];
        const QString kind = line.mid(250, 3);
        LineAmounts *sum = kind == u"S01"          ? &totals.levelOne
                           : kind.startsWith(u'A') ? &totals.analytic
                                                   : nullptr;
        for (int i = 0; sum && i < 6; ++i)
            (*sum)[i] += amounts[i];
    }
    return totals;
}

// The journal is double-entry: over the accounts of level 1, the year's debits equal its
// credits and the opening and closing debit balances equal the credit balances; the analytic
// accounts carry the same movement. The closing entries leave no expense in BVER_ENC.
TEST_F(TrialBalanceSampleTest, TrialBalancesBalance)
{
    for (const TrialBalanceKind *kind :
         {&TrialBalanceKind::balVer(), &TrialBalanceKind::bverEnc()}) {
        const Totals totals = totalsOf(trialBalance(*kind));
        const LineAmounts &one = totals.levelOne;
        EXPECT_GT(one[2], 0);
        EXPECT_EQ(one[0], one[1]);
        EXPECT_EQ(one[2], one[3]);
        EXPECT_EQ(one[4], one[5]);
        EXPECT_EQ(totals.analytic[2], one[2]);
        EXPECT_EQ(totals.analytic[3], one[3]);
        EXPECT_EQ(totals.closingExpenses == 0, kind->item == PadItem::BVER_ENC);
    }
    EXPECT_TRUE(findings.isEmpty()) << findings.join('\n').toStdString();
}

// The social security withheld is owed to it (a receipt); the income tax paid before it was
// withheld opened at 1.250,00 and a hundredth per entity number (a payment).
TEST_F(TrialBalanceSampleTest, RdExtraHasEachEntitysWithholdings)
{
    const PadRun run = december();
    RdExtraFile writer(run, recordFindings());
    const QStringList written = lines(run, PadItem::RD_EXTRA, writer, 40);
    ASSERT_EQ(written.size(), 6);
    const QString units[] = {"0201", "0301", "0201"};
    for (int entity = 0; entity < 3; ++entity) {
        const QString inss = written.at(entity);
        EXPECT_EQ(inss.left(24), "00000002188101010000" + units[entity]);
        EXPECT_GT(inss.mid(24, 13).toLongLong(), 0);
        EXPECT_EQ(inss.right(3), "R07");
        EXPECT_EQ(written.at(3 + entity), "00000002188101020000" + units[entity] + "000000012500"
                                                  + QString::number(entity + 1) + "D07");
    }
}

// An entity's trial balances find its journal lines through the entity: the lines of another
// entity add nothing to what they read.
TEST_F(TrialBalanceSampleTest, AnEntityReadsItsOwnJournalLinesOnly)
{
    for (const TrialBalanceKind *kind :
         {&TrialBalanceKind::balVer(), &TrialBalanceKind::bverEnc()}) {
        const JournalReads::Counts reads = JournalReads::of(*connection, 2, [&] {
            EXPECT_GT(totalsOf(trialBalance(*kind, decemberOfTheExecutive())).levelOne[2], 0);
        });
        EXPECT_GT(reads.alone, 0);
        EXPECT_EQ(reads.withAnotherEntity, reads.alone);
    }
    EXPECT_TRUE(findings.isEmpty()) << findings.join('\n').toStdString();
}

} // namespace
