#include "googletest.h"

#include "platform/db/NamedStatement.h"

using namespace Qt::StringLiterals;

TEST(NamedStatement, PutsQuestionMarksForNamesOutsideQuotes)
{
    NamedStatement statement {
            QStringLiteral("SELECT ':A', \":B\" FROM T WHERE X = :a AND Y = :B_2 AND Z = :a"
                           " AND W = :Missing AND V = 'it''s :A' AND U = :$C"),
            {{u"A"_s, Value(1)}, {u"b_2"_s, Value(2)}, {u"$c"_s, Value(3)}}};
    statement.setParam(u"a"_s, Value(4)); // replaces the value of "A"
    const PositionalStatement positional = statement.positional();
    EXPECT_EQ(positional.sql, u"SELECT ':A', \":B\" FROM T WHERE X = ? AND Y = ? AND Z = ?"
                              " AND W = ? AND V = 'it''s :A' AND U = ?"_s);
    EXPECT_EQ(positional.values,
              std::vector<Value>({Value(4), Value(2), Value(4), Value(), Value(3)}));
    EXPECT_EQ(statement.params.size(), 3u);
}
