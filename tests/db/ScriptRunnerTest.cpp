#include "googletest.h"

#include "platform/db/ScriptRunner.h"

namespace {

TEST(ScriptRunnerTest, SplitsOnTerminatorOutsideQuotesAndComments)
{
    const QString script
            = QStringLiteral("-- leading comment; not a statement\n"
                             "CREATE TABLE A (X VARCHAR(10));\n"
                             "INSERT INTO A VALUES ('a;b'); /* block; comment */\n"
                             "INSERT INTO \"A\" VALUES ('it''s -- not a comment');\n"
                             "SET TERM ^ ;\n"
                             "CREATE PROCEDURE P AS BEGIN INSERT INTO A VALUES ('c'); END^\n"
                             "SET TERM ; ^\n"
                             "COMMIT;\n"
                             "SELECT 1 FROM RDB$DATABASE");
    const QStringList expected = {
            QStringLiteral("CREATE TABLE A (X VARCHAR(10))"),
            QStringLiteral("INSERT INTO A VALUES ('a;b')"),
            QStringLiteral("INSERT INTO \"A\" VALUES ('it''s -- not a comment')"),
            QStringLiteral("CREATE PROCEDURE P AS BEGIN INSERT INTO A VALUES ('c'); END"),
            QStringLiteral("COMMIT"),
            QStringLiteral("SELECT 1 FROM RDB$DATABASE"),
    };
    EXPECT_EQ(ScriptRunner::statements(script), expected);
}

} // namespace
