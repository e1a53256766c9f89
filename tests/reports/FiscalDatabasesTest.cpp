/*
 * Checks that attach points each of Tdm's three connections at its own fixture database, and that
 * without a previous year the previous-year connection fails to open.
 */
#include "FiscalDatabases.h"
#include "googletest.h"

#include "platform/db/Query.h"
#include "shell/Tdm.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Runs a single-value query and returns its first column; the SQL must give at least one row.
int count(Connection &connection, const QString &sql)
{
    Query query(connection, sql);
    query.execute();
    query.next();
    return int(query.value(0).toInt64());
}

TEST(FiscalDatabasesTest, TdmReachesTheThreeDatabases)
{
    FiscalDatabases databases({u"basic.sql"_s});
    // Each of these databases gets one row in a table the others are not given rows in, so each
    // count of 1 shows that the connection reached its own database.
    databases.previous().run(u"insert into PARAMSTN (PACS) values ('S')"_s);
    databases.pcasp().run(u"insert into TABCATEC (UF, ANO, CATEC, DESCRICAO) values ('ZZ', '2019', "
                          "'3.1.90.11', 'Vencimentos e Vantagens Fixas')"_s);
    Tdm dm;
    databases.attach(dm);
    EXPECT_EQ(count(dm.Conexao, u"select count(*) from CADCLI"_s), 1);
    EXPECT_EQ(count(dm.ConexaoAnt, u"select count(*) from PARAMSTN"_s), 1);
    EXPECT_EQ(count(dm.ConexaoPCASP, u"select count(*) from TABCATEC"_s), 1);
}

TEST(FiscalDatabasesTest, AnAbsentPreviousYearDoesNotAttach)
{
    FiscalDatabases databases({}, FiscalDatabases::PreviousYear::Absent);
    Tdm dm;
    databases.attach(dm);
    EXPECT_ANY_THROW(dm.ConexaoAnt.open());
    // The current-year connection still opens without a previous year.
    EXPECT_EQ(count(dm.Conexao, u"select count(*) from XMLFORFILES"_s), 0);
}

} // namespace
