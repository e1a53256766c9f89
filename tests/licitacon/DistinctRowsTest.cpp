/*
 * Checks LicitaconDistinctRows against the database's own DISTINCT. A fixture table holds rows
 * that differ only in ways DISTINCT may or may not separate. For each selection of columns the
 * same rows are counted twice: once by the engine, through a count over a distinct subquery, and
 * once by feeding each cursor row to LicitaconDistinctRows keyed on every selected column. The
 * test requires the two counts to match for every selection.
 */
#include "licitacon/items/LicitaconDistinctRows.h"

#include "FixtureDatabase.h"

#include "platform/db/NamedStatement.h"
#include "platform/db/RowCursor.h"

#include <gtest/gtest.h>

namespace {

// Rows whose values differ only as the engine's DISTINCT may or may not tell apart: trailing
// blanks, case, null against empty text, and equal dates, numbers and times in several rows.
const QString rows = QStringLiteral(
        "create table DR (T varchar(20), C char(6), D date, N numeric(15,4), I integer, "
        "S timestamp);"
        "insert into DR values ('A', 'X', '2019-01-01', 1, 1, '2019-01-01 10:00:00');"
        "insert into DR values ('A ', 'X ', '2019-01-01', 1.0, 1, '2019-01-01 10:00:00');"
        "insert into DR values ('a', 'X', '2019-01-01', 1, 1, '2019-01-01 10:00:00');"
        "insert into DR values ('', 'X', '2019-01-01', 1, 1, '2019-01-01 10:00:00');"
        "insert into DR values (null, 'X', '2019-01-01', 1, 1, '2019-01-01 10:00:00');"
        "insert into DR values (null, null, null, null, null, null);"
        "insert into DR values (null, null, null, null, null, null);"
        "insert into DR values ('A', 'X', '2019-01-02', 1, 1, '2019-01-01 10:00:00');"
        "insert into DR values ('A', 'X', '2019-01-01', 1.0001, 1, '2019-01-01 10:00:00');"
        "insert into DR values ('A', 'X', '2019-01-01', 1, 2, '2019-01-01 10:00:00');"
        "insert into DR values ('A', 'X', '2019-01-01', 1, 1, '2019-01-01 10:00:01');"
        "insert into DR values ('1:A', null, null, null, null, null);"
        "insert into DR values ('1', 'A', null, null, null, null);"
        "insert into DR values (' A', 'X', '2019-01-01', 1, 1, '2019-01-01 10:00:00');"
        "insert into DR values ('A', 'X ', '2019-01-01', 1.00, 1, '2019-01-01 10:00:00')");

const QStringList columns = {QStringLiteral("T"), QStringLiteral("C"), QStringLiteral("D"),
                             QStringLiteral("N"), QStringLiteral("I"), QStringLiteral("S")};

// Wraps the selection in a distinct subquery, so the engine alone decides which rows are equal.
qint64 engineCount(Connection &connection, const QString &selected)
{
    NamedStatement statement;
    statement.sql
            = QStringLiteral("select count(*) from (select distinct %1 from DR)").arg(selected);
    RowCursor cursor(connection, statement);
    cursor.open();
    // Returns -1 when the count query yields no row, so that case shows up in the comparison
    // instead of passing as a zero.
    return cursor.next() ? cursor.integer(0) : -1;
}

qint64 ownCount(Connection &connection, const QString &selected)
{
    NamedStatement statement;
    // Reads every row plainly, with no DISTINCT, so the deduplication is left entirely to
    // LicitaconDistinctRows.
    statement.sql = QStringLiteral("select %1 from DR").arg(selected);
    RowCursor cursor(connection, statement);
    cursor.open();
    LicitaconDistinctRows distinct;
    // Every selected column is a key column: for "T, C" the list is {0, 1}, so two rows count once
    // only if both values match.
    QList<int> all;
    for (int column = 0; column < cursor.columnCount(); ++column)
        all.append(column);
    distinct.setColumns(all);
    // Each row is handed over while the cursor stands on it, and count then gives how many of the
    // added rows were kept apart.
    while (cursor.next())
        distinct.add(cursor);
    return distinct.count();
}

} // namespace

// The count equals the engine's DISTINCT for every column alone and every pair of columns.
TEST(LicitaconDistinctRowsTest, CountsTheRowsTheEnginesDistinctTellsApart)
{
    FixtureDatabase database;
    database.run(rows);
    // Builds 22 selections in all: the 6 single columns, then the 15 ordered pairs (first=0,
    // second=1 gives "T, C"), then all six columns together.
    QStringList selections = columns;
    for (qsizetype first = 0; first < columns.size(); ++first) {
        for (qsizetype second = first + 1; second < columns.size(); ++second)
            selections.append(columns.at(first) + QStringLiteral(", ") + columns.at(second));
    }
    selections.append(columns.join(u", "));
    for (const QString &selected : selections) {
        // Tags any failing expectation with its selection, since one test covers all 22 of them.
        SCOPED_TRACE(selected.toStdString());
        EXPECT_EQ(ownCount(database.connection(), selected),
                  engineCount(database.connection(), selected));
    }
}
