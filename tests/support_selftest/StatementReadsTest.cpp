#include "StatementReads.h"
#include "googletest.h"

namespace {

// A select-list item and whether the statement gives a null of the column its value.
struct DefaultCase
{
    const char *name;
    const char *sql;
    const char *reference;
    const char *item;
    bool defaulted;
};

class StatementDefaults : public testing::TestWithParam<DefaultCase>
{ };

} // namespace

TEST_P(StatementDefaults, TellsWhetherTheStatementGivesTheNullAValue)
{
    const DefaultCase &c = GetParam();
    const StatementReads reads(QString::fromUtf8(c.sql));
    ASSERT_TRUE(reads.itemNamesOf(QString::fromLatin1(c.reference))
                        .contains(QString::fromLatin1(c.item)));
    EXPECT_EQ(reads.defaultedIn(QString::fromLatin1(c.reference), QString::fromLatin1(c.item)),
              c.defaulted);
}

INSTANTIATE_TEST_SUITE_P(
        Items, StatementDefaults,
        testing::Values(DefaultCase {"Plain", "select a.X as V from T a", "A.X", "V", false},
                        DefaultCase {"CoalesceLiteral", "select coalesce(a.X, 'N') as V from T a",
                                     "A.X", "V", true},
                        // The statement takes another column in its place (a register's own
                        // value); that column's null is a case of its own.
                        DefaultCase {"CoalesceColumn", "select coalesce(a.X, a.Y) as V from T a",
                                     "A.X", "V", true},
                        DefaultCase {"CaseTestWithLiteralElse",
                                     "select case when a.X is not null then 'S' else 'N' end as V "
                                     "from T a",
                                     "A.X", "V", true},
                        DefaultCase {"CaseOperandWithLiteralElse",
                                     "select case a.X when 'R' then 'N' else 'S' end as V from T a",
                                     "A.X", "V", true},
                        // Without an ELSE a null matches no WHEN and the CASE is null.
                        DefaultCase {"CaseWithoutElse",
                                     "select case when a.X = 'S' then 'S' end as V from T a", "A.X",
                                     "V", false},
                        // The column is the result: its null is the item's null.
                        DefaultCase {"CaseResult",
                                     "select case when a.Y = 1 then a.X else 'N' end as V from T a",
                                     "A.X", "V", false},
                        DefaultCase {"CaseColumnElse",
                                     "select case when a.X = 1 then 'S' else a.Y end as V from T a",
                                     "A.X", "V", false},
                        // A nested CASE inside the outer test is covered by the outer ELSE.
                        DefaultCase {
                                "NestedCaseInTest",
                                "select case when (case when a.Y is not null then a.X else b.X "
                                "end) = 1 then 'C' else 'D' end as V from T a join U b on 1 = 1",
                                "A.X", "V", true}),
        [](const testing::TestParamInfo<DefaultCase> &info) {
            return std::string(info.param.name);
        });
