#include "FakePadWriter.h"
#include "PadFrameFindings.h"
#include "googletest.h"

#include "pad/PadFileFrame.h"

#include <QList>

namespace {

// Each line: the entity's code in two digits, "|", a debit of ten digits (signed), a credit of
// ten digits and "S", or "N" on a line that repeats amounts of other lines (a level's total).
const PadAmountLayout layout {
        .keyStart = 0,
        .keyWidth = 2,
        .fields = {{.total = 0, .start = 3, .width = 10}, {.total = 1, .start = 13, .width = 10}},
        .countsAt = 23,
        .countsChar = u'S'};

// A file of sums of the entity table (two rows in the fixture): its statement, its source's
// totals per entity, and what the frame must make of it.
struct TotalsCase
{
    const char *name;
    const char *statement;
    const char *sourceTotals;
    // The texts of the totals findings, in order; none when the file carries the totals.
    QList<const char *> findings;
    PadFileState state;
    // Whether the lines of keys the source does not total are left uncompared.
    bool sourceKeysOnly = false;
};

const char *const sourceOfTwo = "select EMPRESA, EMPRESA * 1.50, EMPRESA * 0.25 from TABEMPRESA";

class PadTotalsFrameTest : public testing::TestWithParam<TotalsCase>, protected PadFrameFindings
{ };

TEST_P(PadTotalsFrameTest, TheFileCarriesItsSourcesTotalsOrAFindingNamesTheKey)
{
    const TotalsCase &totals = GetParam();
    FakePadWriter writer(QString::fromLatin1(totals.statement));
    writer.setTotals({{QString::fromLatin1(totals.sourceTotals), {}},
                      QStringLiteral("CONTA"),
                      {QStringLiteral("débito"), QStringLiteral("crédito")},
                      totals.sourceKeysOnly},
                     layout);

    frame.write(FakePadWriter::file(QStringLiteral("BAL_VER.txt")), writer);

    QStringList found;
    for (const PadFinding &finding : std::as_const(findings)) {
        EXPECT_EQ(finding.code, QStringLiteral("TOT_01"));
        EXPECT_EQ(finding.type, QStringLiteral("BAL_VER"));
        EXPECT_TRUE(finding.id.startsWith(QStringLiteral("CONTA: "))) << finding.id.toStdString();
        found << finding.error;
    }
    QStringList expected;
    for (const char *text : totals.findings)
        expected << QString::fromUtf8(text);
    EXPECT_EQ(found, expected);
    ASSERT_EQ(run.observer.rows.size(), 1);
    EXPECT_EQ(run.observer.rows[0].state, totals.state);
}

INSTANTIATE_TEST_SUITE_P(
        Files, PadTotalsFrameTest,
        testing::Values(
                TotalsCase {"TotalsEqual",
                            "select lpad(EMPRESA, 2, '0'), lpad(EMPRESA * 150, 10, '0') || "
                            "lpad(EMPRESA * 25, 10, '0') || 'S' from TABEMPRESA",
                            sourceOfTwo,
                            {},
                            PadFileState::Written},
                // A key's amounts split over two lines, and a level's line that repeats them.
                TotalsCase {"TotalsOverSeveralLinesAndALevelLineNotCounted",
                            "select lpad(a.EMPRESA, 2, '0'), lpad(a.EMPRESA * 75, 10, '0') || "
                            "'000000000' || (b.EMPRESA - 1) || 'S' from TABEMPRESA a cross join "
                            "TABEMPRESA b union all select '01', '00000001500000000025N' from "
                            "RDB$DATABASE union all select '02', '00000003000000000050S' from "
                            "RDB$DATABASE",
                            "select 1, 1.50, 0.01 from RDB$DATABASE union all select 2, 6.00, "
                            "0.51 from RDB$DATABASE",
                            {},
                            PadFileState::Written},
                // A join that finds no row for the second entity drops its amounts.
                TotalsCase {"RowLostByAJoin",
                            "select lpad(a.EMPRESA, 2, '0'), lpad(a.EMPRESA * 150, 10, '0') || "
                            "lpad(a.EMPRESA * 25, 10, '0') || 'S' from TABEMPRESA a inner join "
                            "TABEMPRESA b on b.EMPRESA = a.EMPRESA and b.EMPRESA = 1",
                            sourceOfTwo,
                            {"O arquivo BAL_VER não confere com TESTE na CONTA: 2: débito 3,00 em "
                             "TESTE e 0,00 no arquivo; crédito 0,50 em TESTE e 0,00 no arquivo."},
                            PadFileState::Incorrect},
                // The source holds a null amount, which the file wrote as zero.
                TotalsCase {"NullAmountInTheSource",
                            "select lpad(EMPRESA, 2, '0'), lpad(EMPRESA * 150, 10, '0') || "
                            "lpad(case when EMPRESA = 2 then 0 else 25 end, 10, '0') || 'S' "
                            "from TABEMPRESA",
                            "select EMPRESA, EMPRESA * 1.50, case when EMPRESA = 2 then null "
                            "else 0.25 end from TABEMPRESA",
                            {"O arquivo BAL_VER não confere com TESTE na CONTA: 2: crédito vazio "
                             "(um valor nulo) em TESTE e 0,00 no arquivo."},
                            PadFileState::Incorrect},
                // A join that finds two rows for each entity writes each amount twice, and a
                // negative amount is subtracted.
                TotalsCase {"AmountsDoubledByAJoin",
                            "select lpad(a.EMPRESA, 2, '0'), lpad(a.EMPRESA * 150, 10, '0') || "
                            "case when a.EMPRESA = 2 then '-000000025' else '0000000025' end || "
                            "'S' from TABEMPRESA a cross join TABEMPRESA b",
                            sourceOfTwo,
                            {"O arquivo BAL_VER não confere com TESTE na CONTA: 1: débito 1,50 em "
                             "TESTE e 3,00 no arquivo; crédito 0,25 em TESTE e 0,50 no arquivo.",
                             "O arquivo BAL_VER não confere com TESTE na CONTA: 2: débito 3,00 em "
                             "TESTE e 6,00 no arquivo; crédito 0,50 em TESTE e -0,50 no "
                             "arquivo."},
                            PadFileState::Incorrect},
                // A key the source lacks.
                TotalsCase {"KeyTheSourceLacks",
                            "select lpad(EMPRESA, 2, '0'), lpad(EMPRESA * 150, 10, '0') || "
                            "lpad(EMPRESA * 25, 10, '0') || 'S' from TABEMPRESA union all "
                            "select '07', '00000000010000000000S' from RDB$DATABASE",
                            sourceOfTwo,
                            {"O arquivo BAL_VER não confere com TESTE na CONTA: 7: débito 0,00 em "
                             "TESTE e 0,01 no arquivo."},
                            PadFileState::Incorrect},
                // The same line, where the source totals only the keys it has (the others
                // repeat amounts of a level).
                TotalsCase {"KeyTheSourceLacksNotCompared",
                            "select lpad(EMPRESA, 2, '0'), lpad(EMPRESA * 150, 10, '0') || "
                            "lpad(EMPRESA * 25, 10, '0') || 'S' from TABEMPRESA union all "
                            "select '07', '00000000010000000000S' from RDB$DATABASE",
                            sourceOfTwo,
                            {},
                            PadFileState::Written,
                            true},
                // A source of several tables: the rows of a key add up, and a null in one of
                // them leaves the key's total null.
                TotalsCase {"RowsOfOneKeyAddUp",
                            "select lpad(EMPRESA, 2, '0'), lpad(EMPRESA * 150, 10, '0') || "
                            "lpad(EMPRESA * 25, 10, '0') || 'S' from TABEMPRESA",
                            "select EMPRESA, EMPRESA * 1.00, 0 from TABEMPRESA union all select "
                            "EMPRESA, EMPRESA * 0.50, EMPRESA * 0.25 from TABEMPRESA",
                            {},
                            PadFileState::Written},
                TotalsCase {"NullInOneRowOfAKey",
                            "select lpad(EMPRESA, 2, '0'), lpad(EMPRESA * 150, 10, '0') || "
                            "lpad(EMPRESA * 25, 10, '0') || 'S' from TABEMPRESA",
                            "select EMPRESA, EMPRESA * 1.00, EMPRESA * 0.25 from TABEMPRESA "
                            "union all select EMPRESA, case when EMPRESA = 1 then null else "
                            "EMPRESA * 0.50 end, 0 from TABEMPRESA",
                            {"O arquivo BAL_VER não confere com TESTE na CONTA: 1: débito vazio "
                             "(um valor nulo) em TESTE e 1,50 no arquivo."},
                            PadFileState::Incorrect}),
        [](const testing::TestParamInfo<TotalsCase> &info) { return info.param.name; });

} // namespace
