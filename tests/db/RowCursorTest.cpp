#include "FixtureDatabase.h"
#include "googletest.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/Field.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/NamedStatement.h"
#include "platform/db/NullReads.h"
#include "platform/db/Query.h"
#include "platform/db/RowCursor.h"
#include "platform/text/LineBreaks.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace {

// Every kind of column a statement gives, and expressions, with texts in each character set.
const char *const KindsTable = "CREATE TABLE KINDS (ID INTEGER NOT NULL PRIMARY KEY,"
                               " SMALL SMALLINT, BIG BIGINT, AMOUNT NUMERIC(14,2),"
                               " RATE DECIMAL(18,4), TENTHS NUMERIC(4,1), WHOLE NUMERIC(18,0),"
                               " SINGLE_ FLOAT, DOUBLE_ DOUBLE PRECISION, DAY_ DATE, HOUR_ TIME,"
                               " STAMP TIMESTAMP, FIXED CHAR(10) CHARACTER SET WIN1252,"
                               " PLAIN VARCHAR(40) CHARACTER SET NONE,"
                               " WIDE CHAR(4) CHARACTER SET UTF8, RAW CHAR(4) CHARACTER SET OCTETS,"
                               " NUMBER_TEXT VARCHAR(12), MEMO BLOB SUB_TYPE TEXT,"
                               " PICTURE BLOB SUB_TYPE 0, FLAG BOOLEAN)";

const char *const KindsRows[] = {
        "INSERT INTO KINDS VALUES (1, 32767, 9223372036854775807, -0.01, 1234.5678, -3.5,"
        " 12345678901234, 0.1, -12345.678e10, '2024-02-29', '23:59:59', '2024-12-31 00:00:00',"
        " 'Ação', 'São João – € “x”', 'ção', 'AB', ' 42 ', 'Histórico do empenho nº 7',"
        " x'00FF41', TRUE)",
        "INSERT INTO KINDS VALUES (2, -32768, -1, 0, -0.0001, 0, -7, -2.5, 1e-7, '1900-01-01',"
        " '00:00:00', '2023-01-02 13:14:15.678', '', '', '', '', '12,5', '', '', FALSE)",
        "INSERT INTO KINDS (ID) VALUES (3)",
};

const QString KindsSelect = QStringLiteral(
        "SELECT K.*, ID * 1.5 AS PRODUCT, CAST(ID AS VARCHAR(5)) AS ID_TEXT, 'lit' AS LITERAL,"
        " CAST(DAY_ AS TIMESTAMP) AS DAY_STAMP, CAST(:LABEL AS VARCHAR(10)) AS LABEL"
        " FROM KINDS K WHERE ID >= :first ORDER BY ID");

qint64 residentBytes()
{
    QFile status(QStringLiteral("/proc/self/statm"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> pages = status.readAll().split(' ');
    return pages.size() > 1 ? pages.at(1).toLongLong() * 4096 : -1;
}

class RowCursorTest : public testing::Test
{
protected:
    RowCursorTest()
    {
        database.run(QString::fromLatin1(KindsTable));
        connection.setParameters(database.parameters());
    }
    ~RowCursorTest() override { connection.close(); }

    FixtureDatabase database {{}, QString()};
    Connection connection;
};

// The connection character set changes how texts arrive; the cursor's texts must follow the
// dataset's under both.
class RowCursorKindsTest : public RowCursorTest, public testing::WithParamInterface<const char *>
{
protected:
    RowCursorKindsTest()
    {
        ConnectionParameters parameters = database.parameters();
        parameters.characterSet = QStringLiteral("WIN1252");
        Connection writer(parameters);
        for (const char *row : KindsRows)
            Query(writer, QString::fromUtf8(row)).execute();
        parameters.characterSet = QString::fromLatin1(GetParam());
        connection.setParameters(parameters);
    }
};

// A text read through a cursor comes on one line, each run of control characters as one blank,
// whatever writes it next; value() keeps it as stored.
TEST(RowCursorText, ComesOnOneLineWhileTheValueStaysAsStored)
{
    FixtureDatabase database;
    RowCursor cursor(database.connection(),
                     {QStringLiteral("select 'A' || ascii_char(13) || ascii_char(10) || "
                                     "ascii_char(9) || 'B' from rdb$database"),
                      {}});
    cursor.open();
    ASSERT_TRUE(cursor.next());
    EXPECT_EQ(cursor.text(0), QStringLiteral("A B"));
    EXPECT_EQ(cursor.value(0).toString(), QStringLiteral("A\r\n\tB"));
}

void expectSameValues(const RowCursor &cursor, int column, const Field &field)
{
    SCOPED_TRACE(field.FieldName().toStdString());
    // The field's text, on one line.
    EXPECT_EQ(cursor.text(column), LineBreaks::controlsAsBlank(field.AsString()));
    EXPECT_EQ(cursor.isNull(column), field.IsNull());
    EXPECT_EQ(cursor.decimal(column).scaledValue(), field.AsDecimal().scaledValue());
    EXPECT_EQ(cursor.decimal(column).scale(), field.AsDecimal().scale());
    EXPECT_EQ(cursor.date(column), field.AsDate());
    EXPECT_EQ(cursor.integer(column), field.AsLargeInt());
}

} // namespace

// The export files stay byte-identical only while a cursor's values are the dataset's.
TEST_P(RowCursorKindsTest, ReadsEveryColumnKindAsTheDataSetFieldDoes)
{
    const NamedStatement statement {KindsSelect, {{u"FIRST"_s, Value(1)}, {u"label"_s, "rótulo"}}};
    ClientDataSet dataSet;
    dataSet.SetConnection(&connection);
    dataSet.SetCommandText(statement.sql);
    for (const auto &[name, value] : statement.params)
        dataSet.SetParam(name, value);
    dataSet.Open();

    RowCursor cursor(connection, statement);
    cursor.open();
    ASSERT_EQ(cursor.columnCount(), dataSet.FieldCount());
    std::vector<int> columns;
    for (int field = 0; field < dataSet.FieldCount(); ++field)
        columns.push_back(cursor.column(dataSet.Fields(field).FieldName().toLower()));
    int rows = 0;
    for (dataSet.First(); !dataSet.Eof(); dataSet.Next(), ++rows) {
        ASSERT_TRUE(cursor.next());
        SCOPED_TRACE(rows);
        for (int field = 0; field < dataSet.FieldCount(); ++field)
            expectSameValues(cursor, columns[field], dataSet.Fields(field));
        if (rows == 0) {
            EXPECT_EQ(cursor.text(cursor.column(u"AMOUNT")), u"-0,01"_s);
            EXPECT_EQ(cursor.text(cursor.column(u"FIXED")), u"Ação      "_s);
            EXPECT_EQ(cursor.text(cursor.column(u"DAY_")), u"29/02/2024"_s);
            EXPECT_EQ(cursor.text(cursor.column(u"LABEL")), u"rótulo"_s);
        }
    }
    EXPECT_EQ(rows, 3);
    EXPECT_FALSE(cursor.next());
    EXPECT_TRUE(cursor.isNull(0));
}

INSTANTIATE_TEST_SUITE_P(ConnectionCharacterSets, RowCursorKindsTest,
                         testing::Values("", "WIN1252"),
                         [](const testing::TestParamInfo<const char *> &info) {
                             return std::string(*info.param ? info.param : "NONE");
                         });

TEST_F(RowCursorTest, BindsNamedParametersAndNullForAnUnknownName)
{
    database.run(QStringLiteral("INSERT INTO KINDS (ID, PLAIN) VALUES (1, ':high');"
                                "INSERT INTO KINDS (ID, PLAIN) VALUES (2, 'b');"
                                "INSERT INTO KINDS (ID, PLAIN) VALUES (3, 'c');"
                                "INSERT INTO KINDS (ID, PLAIN) VALUES (4, 'd')"));
    NamedStatement statement {
            QStringLiteral("SELECT ID, PLAIN FROM KINDS WHERE ID BETWEEN :Low AND :HIGH"
                           " AND PLAIN <> ':low' AND CAST(:MISSING AS INTEGER) IS NULL"
                           " ORDER BY ID"),
            {{u"low"_s, Value(1)}, {u"high"_s, Value(2)}}};
    statement.setParam(u"HIGH"_s, Value(3));
    RowCursor cursor(connection, statement);
    cursor.open();
    const int id = cursor.column(u"id");
    QList<qint64> ids;
    while (cursor.next())
        ids << cursor.integer(id);
    EXPECT_EQ(ids, QList<qint64>({1, 2, 3}));
}

// Each typed read of a null column is noted once a row, for every kind of read; a column
// resolved as optional, a column with a value, and isNull() and value() note nothing.
TEST_F(RowCursorTest, NotesTypedReadsOfNullColumnsButOptionalOnes)
{
    database.run(QStringLiteral("INSERT INTO KINDS (ID, AMOUNT, PLAIN) VALUES (1, 2.5, 'x');"
                                "INSERT INTO KINDS (ID) VALUES (2)"));
    RowCursor cursor(connection, {QStringLiteral("SELECT ID, AMOUNT, DAY_, PLAIN, BIG, FIXED, "
                                                 "MEMO FROM KINDS ORDER BY ID"),
                                  {}});
    NullReads nullReads;
    cursor.watchNullReads(&nullReads);
    cursor.open();
    const int amount = cursor.column(u"AMOUNT");
    const int day = cursor.column(u"DAY_");
    const int plain = cursor.column(u"PLAIN");
    const int big = cursor.column(u"BIG");
    const int fixed = cursor.optionalColumn(u"FIXED");
    const int memo = cursor.column(u"MEMO");
    const auto readAll = [&] {
        nullReads.clear();
        cursor.decimal(amount);
        cursor.decimal(amount);
        cursor.date(day);
        cursor.text(plain);
        cursor.integer(big);
        cursor.text(fixed);
        cursor.textWithoutLineBreaks(memo);
        cursor.isNull(memo);
        cursor.value(memo);
    };
    ASSERT_TRUE(cursor.next());
    readAll();
    EXPECT_EQ(nullReads.columns(), QList<int>({day, big, memo}));
    ASSERT_TRUE(cursor.next());
    readAll();
    EXPECT_EQ(nullReads.columns(), QList<int>({amount, day, plain, big, memo}));
    cursor.watchNullReads(nullptr);
    nullReads.clear();
    cursor.text(plain);
    EXPECT_TRUE(nullReads.columns().isEmpty());
}

TEST_F(RowCursorTest, UnknownColumnIsReportedByName)
{
    RowCursor cursor(connection, {QStringLiteral("SELECT ID FROM KINDS"), {}});
    try {
        cursor.column(u"NOPE");
        FAIL() << "no error";
    } catch (const DatabaseError &error) {
        EXPECT_EQ(error.message(), u"Field 'NOPE' not found"_s);
    }
}

TEST_F(RowCursorTest, OpensAgainAfterCloseAndCommitsItsOwnTransaction)
{
    database.run(QStringLiteral("INSERT INTO KINDS (ID) VALUES (1);"
                                "INSERT INTO KINDS (ID) VALUES (2)"));
    RowCursor cursor(connection, {QStringLiteral("SELECT ID FROM KINDS ORDER BY ID"), {}});
    cursor.open();
    ASSERT_TRUE(cursor.next());
    cursor.close();
    EXPECT_FALSE(cursor.isOpen());
    for (int run = 0; run < 2; ++run) {
        cursor.open();
        qint64 sum = 0;
        while (cursor.next())
            sum += cursor.integer(0);
        EXPECT_EQ(sum, 3);
    }

    // A block that writes as it gives rows: its changes stand once the rows are read.
    RowCursor writer(connection,
                     {QStringLiteral("EXECUTE BLOCK RETURNS (N INTEGER) AS BEGIN"
                                     " INSERT INTO KINDS (ID) VALUES (10); N = 10; SUSPEND; END"),
                      {}});
    writer.open();
    while (writer.next()) { }
    Connection other(database.parameters());
    Query count(other, QStringLiteral("SELECT COUNT(*) FROM KINDS"));
    count.execute();
    ASSERT_TRUE(count.next());
    EXPECT_EQ(count.value(0).toInt64(), 3);
}

// 100,000 rows of 1,000 characters: kept rows would hold some 200 MB.
TEST_F(RowCursorTest, LargeResultStreamsInFlatMemory)
{
    RowCursor cursor(connection, {QStringLiteral("EXECUTE BLOCK RETURNS (N INTEGER,"
                                                 " LINE VARCHAR(1000), NOTE BLOB SUB_TYPE TEXT)"
                                                 " AS BEGIN N = 0; LINE = LPAD('', 1000, 'x');"
                                                 " NOTE = 'nota'; WHILE (N < 100000) DO BEGIN"
                                                 " N = N + 1; SUSPEND; END END"),
                                  {}});
    cursor.open();
    const int line = cursor.column(u"LINE");
    const int note = cursor.column(u"NOTE");
    qint64 characters = 0;
    qint64 early = 0;
    while (cursor.next()) {
        characters += cursor.text(line).size();
        const qint64 n = cursor.integer(0);
        if (n == 10000)
            early = residentBytes();
        if (n % 50000 == 0) {
            EXPECT_EQ(cursor.text(note), u"nota"_s);
        }
    }
    EXPECT_EQ(characters, qint64(100000) * 1000);
    if (early < 0)
        GTEST_SKIP() << "no /proc/self/statm";
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer keeps freed memory aside, so resident memory grows";
#endif
    EXPECT_LT(residentBytes() - early, 16 * 1024 * 1024);
}
