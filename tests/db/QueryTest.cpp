#include "FixtureDatabase.h"
#include "googletest.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"

namespace {

// Characters whose Windows-1252 codes differ from Latin-1 (0x80-0x9F) as well as the accented
// letters of Portuguese.
const QString AccentedText = QStringLiteral(u"Ação São João ÂÊÔ àçü ª º € “Ok” – Œ");
const QByteArray AccentedBytes("A\xE7\xE3o S\xE3o Jo\xE3o \xC2\xCA\xD4 \xE0\xE7\xFC \xAA \xBA "
                               "\x80 \x93Ok\x94 \x96 \x8C");

const char *const TextTable = "CREATE TABLE TEXTS ("
                              "ID INTEGER NOT NULL PRIMARY KEY,"
                              " PLAIN VARCHAR(60) CHARACTER SET NONE,"
                              " ANSI VARCHAR(60) CHARACTER SET WIN1252,"
                              " FIXED CHAR(10),"
                              " MEMO BLOB SUB_TYPE TEXT,"
                              " PICTURE BLOB SUB_TYPE 0)";

Value singleValue(Connection &connection, const QString &sql, const Value &parameter = Value())
{
    Query query(connection, sql);
    if (!parameter.isNull())
        query.bind(0, parameter);
    query.execute();
    if (!query.next())
        return Value();
    return query.value(0);
}

// The connection character set changes how texts travel; both must keep Windows-1252 bytes.
class WindowsTextTest : public testing::TestWithParam<const char *>
{
protected:
    WindowsTextTest()
    {
        database.run(QString::fromLatin1(TextTable));
        ConnectionParameters parameters = database.parameters();
        parameters.characterSet = QString::fromLatin1(GetParam());
        connection.setParameters(parameters);
    }
    ~WindowsTextTest() override { connection.close(); }

    FixtureDatabase database;
    Connection connection;
};

TEST_P(WindowsTextTest, AccentedTextRoundTripsThroughNoneAndWin1252Columns)
{
    Query insert(connection,
                 QStringLiteral("INSERT INTO TEXTS (ID, PLAIN, ANSI, MEMO) VALUES (1, ?, ?, ?)"));
    insert.bind(0, AccentedText);
    insert.bind(1, AccentedText);
    insert.bind(2, AccentedText);
    insert.execute();

    Query select(connection, QStringLiteral("SELECT PLAIN, ANSI, MEMO FROM TEXTS"));
    select.execute();
    ASSERT_TRUE(select.next());
    EXPECT_EQ(select.value(0).toString(), AccentedText);
    EXPECT_EQ(select.value(1).toString(), AccentedText);
    EXPECT_EQ(select.value(2).toString(), AccentedText);
    select.close();

    // The stored bytes themselves are Windows-1252.
    const QString rawSql
            = QStringLiteral("SELECT CAST(%1 AS VARCHAR(60) CHARACTER SET OCTETS) FROM TEXTS");
    EXPECT_EQ(singleValue(connection, rawSql.arg(u"PLAIN")).toBytes(), AccentedBytes);
    EXPECT_EQ(singleValue(connection, rawSql.arg(u"ANSI")).toBytes(), AccentedBytes);
}

TEST_P(WindowsTextTest, AccentedLiteralInSqlAndParameterMatch)
{
    database.run(QStringLiteral("INSERT INTO TEXTS (ID, ANSI) VALUES (1, '%1')").arg(AccentedText));
    const Value id = singleValue(connection, QStringLiteral("SELECT ID FROM TEXTS WHERE ANSI = ?"),
                                 AccentedText);
    EXPECT_EQ(id.toInt64(), 1);
}

INSTANTIATE_TEST_SUITE_P(ConnectionCharacterSets, WindowsTextTest, testing::Values("", "WIN1252"),
                         [](const auto &info) {
                             return std::string(*info.param ? info.param : "NONE");
                         });

class QueryTest : public testing::Test
{
protected:
    QueryTest() { database.run(QString::fromLatin1(TextTable)); }

    Connection &connection() { return database.connection(); }

    FixtureDatabase database {{QStringLiteral("basic.sql")}};
};

TEST_F(QueryTest, NumericExtremesStayExact)
{
    database.run(QStringLiteral("CREATE TABLE AMOUNTS (ID INTEGER, AMOUNT NUMERIC(14,2),"
                                " RATE DECIMAL(18,4))"));
    const Decimal cases[] = {Decimal(9999999999999, 2), Decimal(-1, 2), Decimal(-9999999999999, 2),
                             Decimal(0, 2)};
    Query insert(connection(), QStringLiteral("INSERT INTO AMOUNTS VALUES (?, ?, ?)"));
    for (int id = 0; id < 4; ++id) {
        insert.bind(0, id);
        insert.bind(1, cases[id]);
        insert.bind(2, cases[id]);
        insert.execute();
    }
    Query select(connection(), QStringLiteral("SELECT AMOUNT, RATE FROM AMOUNTS ORDER BY ID"));
    select.execute();
    for (const Decimal &expected : cases) {
        ASSERT_TRUE(select.next());
        const Decimal amount = select.value(0).toDecimal();
        EXPECT_EQ(amount.scaledValue(), expected.scaledValue());
        EXPECT_EQ(amount.scale(), 2);
        EXPECT_EQ(select.value(1).toDecimal().scaledValue(), expected.scaledValue() * 100);
    }
    EXPECT_FALSE(select.next());
    EXPECT_EQ(singleValue(connection(), QStringLiteral("SELECT SUM(AMOUNT) FROM AMOUNTS"
                                                       " WHERE AMOUNT < 0"))
                      .toDecimal()
                      .toString(),
              QStringLiteral("-100000000000.00"));
}

TEST_F(QueryTest, CharKeepsItsTrailingBlanks)
{
    database.run(QStringLiteral("INSERT INTO TEXTS (ID, FIXED) VALUES (1, 'Ação')"));
    EXPECT_EQ(singleValue(connection(), QStringLiteral("SELECT FIXED FROM TEXTS")).toString(),
              QStringLiteral(u"Ação      "));
}

TEST_F(QueryTest, ApostropheInParameterIsData)
{
    const QString hostile = QStringLiteral("O'Brien'); DELETE FROM TABEMPRESA; --");
    Query insert(connection(), QStringLiteral("INSERT INTO TEXTS (ID, ANSI) VALUES (1, ?)"));
    insert.bind(0, hostile);
    insert.execute();

    EXPECT_EQ(singleValue(connection(), QStringLiteral("SELECT ANSI FROM TEXTS")).toString(),
              hostile);
    EXPECT_EQ(
            singleValue(connection(), QStringLiteral("SELECT COUNT(*) FROM TABEMPRESA")).toInt64(),
            2);
}

TEST_F(QueryTest, MissingTableRaisesServerText)
{
    Query query(connection(), QStringLiteral("SELECT NROSCRIPT FROM VERSAO_X"));
    try {
        query.execute();
        FAIL() << "no error";
    } catch (const DatabaseError &error) {
        EXPECT_THAT(error.message().toStdString(), testing::HasSubstr("Table unknown\n-VERSAO_X"));
        EXPECT_EQ(error.sqlCode(), -204);
        EXPECT_TRUE(error.hasGdsCode(335544580)); // relation unknown
    }
}

TEST_F(QueryTest, DuplicateKeyReportsCodeAndConstraint)
{
    Query insert(connection(),
                 QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'X')"));
    try {
        insert.execute();
        FAIL() << "no error";
    } catch (const DatabaseError &error) {
        EXPECT_THAT(error.message().toStdString(), testing::HasSubstr("\"PK_TABEMPRESA\""));
        EXPECT_TRUE(error.hasGdsCode(DatabaseError::UniqueKeyViolationCode));
    }
    EXPECT_FALSE(connection().inTransaction());
}

TEST_F(QueryTest, NullsDatesAndTimesRoundTrip)
{
    database.run(QStringLiteral("CREATE TABLE MOMENTS (D DATE, T TIME, S TIMESTAMP, N INTEGER)"));
    const QDate date(2019, 12, 31);
    const QTime time(23, 59, 58, 125);
    const QDateTime stamp(QDate(1858, 11, 17), QTime(0, 0, 1), Qt::UTC);
    Query insert(connection(), QStringLiteral("INSERT INTO MOMENTS VALUES (?, ?, ?, ?)"));
    insert.bind(0, date);
    insert.bind(1, time);
    insert.bind(2, stamp);
    insert.bind(3, Value());
    insert.execute();

    Query select(connection(), QStringLiteral("SELECT D, T, S, N FROM MOMENTS"));
    select.execute();
    ASSERT_TRUE(select.next());
    EXPECT_EQ(select.value(0).toDate(), date);
    EXPECT_EQ(select.value(1).toTime(), time);
    EXPECT_EQ(select.value(2).toDateTime(), stamp);
    EXPECT_TRUE(select.value(3).isNull());
}

TEST_F(QueryTest, BinaryBlobRoundTripsWhole)
{
    QByteArray picture(200000, '\0');
    for (int i = 0; i < picture.size(); ++i)
        picture[i] = char(i * 7);
    Query insert(connection(),
                 QStringLiteral("INSERT INTO LOGO (CODIGO, LOGO, MOSTRA) VALUES (1, ?, 'S')"));
    insert.bind(0, picture);
    insert.execute();
    EXPECT_EQ(singleValue(connection(), QStringLiteral("select LOGO from LOGO")).toBytes(),
              picture);
}

TEST_F(QueryTest, DescribesColumnsForWritingBack)
{
    Query query(connection(),
                QStringLiteral("SELECT E.EMPRESA, E.NOME AS NOME_ENTIDADE, E.TRAVA,"
                               " E.INCORPORADO, E.EMPRESA + 1 AS PROXIMA FROM TABEMPRESA E"));
    query.prepare();
    const auto &columns = query.columns();
    ASSERT_EQ(columns.size(), 5u);
    EXPECT_EQ(columns[0].relation, QStringLiteral("TABEMPRESA"));
    EXPECT_EQ(columns[0].type, ColumnType::Integer);
    EXPECT_FALSE(columns[0].nullable);
    EXPECT_EQ(columns[1].name, QStringLiteral("NOME_ENTIDADE"));
    EXPECT_EQ(columns[1].field, QStringLiteral("NOME"));
    EXPECT_EQ(columns[1].type, ColumnType::VarChar);
    EXPECT_EQ(columns[1].size, 80);
    EXPECT_EQ(columns[2].type, ColumnType::Date);
    EXPECT_EQ(columns[3].type, ColumnType::Char);
    EXPECT_EQ(columns[3].size, 1);
    EXPECT_TRUE(columns[3].isTableColumn());
    EXPECT_FALSE(columns[4].isTableColumn());
    EXPECT_EQ(query.columnIndex(u"proxima"), 4);
}

TEST_F(QueryTest, CountsAffectedRows)
{
    Query update(connection(), QStringLiteral("UPDATE TABEMPRESA SET TRAVA = ? WHERE TIPO <= 2"));
    update.bind(0, QDate(2019, 1, 31));
    update.execute();
    EXPECT_EQ(update.rowsAffected(), 2);
}

TEST_F(QueryTest, ProceduresRecursionAndBlocksGiveRows)
{
    database.run(
            QStringLiteral("SET TERM ^ ;\n"
                           "CREATE PROCEDURE NUMBERS (UP_TO INTEGER) RETURNS (N INTEGER) AS\n"
                           "BEGIN N = 1; WHILE (N <= UP_TO) DO BEGIN SUSPEND; N = N + 1; END END^\n"
                           "SET TERM ; ^"));
    const QString statements[] = {
            QStringLiteral("SELECT N FROM NUMBERS(?)"),
            QStringLiteral("WITH RECURSIVE R (N) AS (SELECT 1 FROM RDB$DATABASE UNION ALL"
                           " SELECT N + 1 FROM R WHERE N < ?) SELECT N FROM R"),
            QStringLiteral("EXECUTE BLOCK (UP_TO INTEGER = ?) RETURNS (N INTEGER) AS"
                           " BEGIN N = 1; WHILE (N <= UP_TO) DO BEGIN SUSPEND; N = N + 1; END END"),
    };
    for (const QString &sql : statements) {
        Query query(connection(), sql);
        query.bind(0, 3);
        query.execute();
        EXPECT_FALSE(query.columns().at(0).isTableColumn()) << sql.toStdString();
        qint64 sum = 0;
        while (query.next())
            sum += query.value(u"N").toInt64();
        EXPECT_EQ(sum, 6) << sql.toStdString();
    }
}

TEST_F(QueryTest, ExecuteProcedureGivesOneRowAndCommits)
{
    database.run(QStringLiteral("SET TERM ^ ;\n"
                                "CREATE PROCEDURE NEXT_SCRIPT RETURNS (NEXT_NUMBER INTEGER) AS\n"
                                "BEGIN UPDATE VERSAO SET NROSCRIPT = NROSCRIPT + 1;\n"
                                "SELECT NROSCRIPT FROM VERSAO INTO NEXT_NUMBER; END^\n"
                                "SET TERM ; ^"));
    Query query(connection(), QStringLiteral("EXECUTE PROCEDURE NEXT_SCRIPT"));
    query.execute();
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toInt64(), 12533);
    EXPECT_FALSE(query.next());

    Connection other(database.parameters());
    EXPECT_EQ(singleValue(other, QStringLiteral("SELECT NROSCRIPT FROM VERSAO")).toInt64(), 12533);
}

TEST_F(QueryTest, ConnectsOnFirstUseAndReopensAfterClose)
{
    Connection &connection = this->connection();
    connection.close();
    EXPECT_FALSE(connection.isConnected());
    Query query(connection, QStringLiteral("SELECT NROSCRIPT FROM VERSAO"));
    query.execute();
    EXPECT_TRUE(connection.isConnected());
    connection.close();
    query.execute();
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(u"NROSCRIPT").toInt64(), 12532);
    EXPECT_THROW(query.value(u"MISSING"), DatabaseError);
}

TEST(ServerConnectionTest, UnreachableServerRaisesNetworkError)
{
    ConnectionParameters parameters;
    parameters.database = QStringLiteral("127.0.0.1/1:/data/VESKA2019.FDB");
    parameters.user = QStringLiteral("SYSDBA");
    Connection connection(parameters);
    try {
        connection.open();
        FAIL() << "no error";
    } catch (const DatabaseError &error) {
        EXPECT_THAT(error.message().toStdString(),
                    testing::StartsWith("Unable to complete network request"));
        EXPECT_EQ(error.gdsCode(), DatabaseError::NetworkErrorCode);
    }
    EXPECT_FALSE(connection.isConnected());
}

} // namespace
