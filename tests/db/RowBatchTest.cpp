#include "FixtureDatabase.h"
#include "googletest.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/db/RowBatch.h"

namespace {

// Rows 1 to UP_TO, each with a blob and a text of its number; the row FAIL_AT fails the fetch
// (a division by zero). PAD makes the row wide when declared wide: a batch of such rows is bound
// by its bytes, not by its rows.
QString numbersBlock(int padWidth)
{
    return QStringLiteral("EXECUTE BLOCK (UP_TO INTEGER = ?, FAIL_AT INTEGER = ?)"
                          " RETURNS (N INTEGER, MEMO BLOB SUB_TYPE TEXT, PAD VARCHAR(%1)) AS"
                          " BEGIN N = 1; WHILE (N <= UP_TO) DO BEGIN"
                          " IF (N = FAIL_AT) THEN N = N / 0;"
                          " MEMO = 'linha ' || N; PAD = N; SUSPEND; N = N + 1; END END")
            .arg(padWidth);
}

// A count of rows as whole batches and the rows beyond them (negative: short of them).
struct RowsCase
{
    const char *name;
    int batches;
    int extra;
    // The row whose fetch fails, counted the same way; none when both are 0.
    int failBatches = 0;
    int failExtra = 0;
    int padWidth = 10;
};

// The batch bounds: a batch of narrow rows holds this many.
int narrowBatch()
{
    return RowBatch::mostRowsOf(1);
}

int rowsOf(int batches, int extra)
{
    return batches * narrowBatch() + extra;
}

const RowsCase rowsCases[] = {
        {"NoRow", 0, 0},
        {"OneRow", 0, 1},
        {"OneShortOfABatch", 1, -1},
        {"ABatch", 1, 0},
        {"OneBeyondABatch", 1, 1},
        {"SeveralBatches", 3, 7},
        {"WideRowsBoundByBytes", 3, 7, 0, 0, 16000},
        {"FirstRowFails", 1, 0, 0, 1},
        {"LastOfABatchFails", 2, 0, 1, 0},
        {"RowAfterABatchFails", 2, 0, 1, 2},
        {"WideRowFailsMidBatch", 2, 0, 0, 40, 16000},
};

// A statement read from the window's thread, where its rows come over in batches: every row in
// order, once each, with its blob; a failed fetch comes after the rows before it.
class RowBatchTest : public testing::TestWithParam<RowsCase>
{
protected:
    RowBatchTest() { connection.setParameters(database.parameters()); }
    ~RowBatchTest() override { connection.close(); }

    // The numbers read until the end or the failure; failed tells whether it came.
    QList<int> readAll(Query &query, bool &failed)
    {
        QList<int> numbers;
        failed = false;
        try {
            while (query.next()) {
                const int number = int(query.value(0).toInt64());
                EXPECT_EQ(query.value(1).toString(), QStringLiteral("linha %1").arg(number));
                EXPECT_EQ(query.value(2).toString(), QString::number(number));
                numbers.append(number);
            }
        } catch (const DatabaseError &) {
            failed = true;
        }
        return numbers;
    }

    FixtureDatabase database {{}, QString()};
    Connection connection;
};

TEST_P(RowBatchTest, EveryRowComesOnceInOrderAndAFailureAfterTheRowsBeforeIt)
{
    const RowsCase &rows = GetParam();
    const int count = rowsOf(rows.batches, rows.extra);
    const int failAt = rowsOf(rows.failBatches, rows.failExtra);
    Query query(connection, numbersBlock(rows.padWidth));
    query.bind(0, count);
    query.bind(1, failAt);
    query.execute();
    bool failed = false;
    const QList<int> numbers = readAll(query, failed);
    const int last = failAt > 0 ? failAt - 1 : count;
    QList<int> expected;
    for (int number = 1; number <= last; ++number)
        expected.append(number);
    EXPECT_EQ(numbers, expected);
    EXPECT_EQ(failed, failAt > 0);
    EXPECT_FALSE(query.next()) << "a row after the end";
}

// A statement executed again mid-way reads from its first row: nothing of the rows fetched
// ahead for the earlier execution is left over.
TEST_P(RowBatchTest, ExecutedAgainMidWayReadsFromTheFirstRow)
{
    const RowsCase &rows = GetParam();
    const int count = rowsOf(rows.batches, rows.extra);
    if (count < 2 || rows.failBatches != 0 || rows.failExtra != 0)
        GTEST_SKIP() << "needs two rows and no failure";
    Query query(connection, numbersBlock(rows.padWidth));
    query.bind(0, count);
    query.bind(1, 0);
    query.execute();
    ASSERT_TRUE(query.next());
    ASSERT_TRUE(query.next());
    query.bind(0, 1);
    query.execute();
    bool failed = false;
    EXPECT_EQ(readAll(query, failed), QList<int> {1});
    EXPECT_FALSE(failed);
}

INSTANTIATE_TEST_SUITE_P(Counts, RowBatchTest, testing::ValuesIn(rowsCases),
                         [](const testing::TestParamInfo<RowsCase> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
