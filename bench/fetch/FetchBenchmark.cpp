/*
 * Builds a database whose one table is filled by a single server-side loop, then times reading
 * that table three ways: Query values, a RowCursor with typed reads by column index (or with rows
 * fetched and nothing read), and an isql-fb child process whose output is discarded. createTable
 * must run first, since each timed method opens its own connection on the file it made. Because
 * the connection is opened inside the timed span, every time includes the attach. The layer and
 * cursor paths print a row count and a checksum, so their reads cannot be skipped and the two can
 * be compared. All times are in milliseconds.
 */
#include "FetchBenchmark.h"

#include "platform/db/Connection.h"
#include "platform/db/NamedStatement.h"
#include "platform/db/Query.h"
#include "platform/db/RowCursor.h"
#include "platform/db/ScriptRunner.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTextStream>

#include <limits>

namespace {

// The one SELECT that all three readers run, so they read the same columns; isql-fb gets it with a
// terminator and QUIT appended.
const QString SelectSql
        = QStringLiteral("SELECT ID, AMOUNT, PAY_DATE, DESCRIPTION, CODE FROM FETCH_ROWS");

// One statement fills the table: a million single INSERTs from the client would time the
// client, not the fetch.
const QString CreateSql = QStringLiteral(
        "CREATE TABLE FETCH_ROWS (ID INTEGER NOT NULL, AMOUNT NUMERIC(14,2), PAY_DATE DATE,"
        " DESCRIPTION VARCHAR(80), CODE CHAR(10));\n"
        "SET TERM ^ ;\n"
        "EXECUTE BLOCK AS\n"
        "DECLARE I INTEGER = 0;\n"
        "BEGIN\n"
        "  WHILE (I < %1) DO BEGIN\n"
        "    INSERT INTO FETCH_ROWS VALUES (:I, (:I * 37 - 5000000) / 100.00,\n"
        "      DATEADD(MOD(:I, 3650) DAY TO DATE '2010-01-01'),\n"
        "      'Pagamento de serviço nº ' || :I || ' – manutenção da praça São João',\n"
        "      'C' || MOD(:I, 1000));\n"
        "    I = I + 1;\n"
        "  END\n"
        "END^\n"
        "SET TERM ; ^");

} // namespace

FetchBenchmark::FetchBenchmark(const QString &databasePath, int rowCount)
    : m_rowCount(rowCount)
{
    m_parameters.database = databasePath;
    m_parameters.user = QStringLiteral("SYSDBA");
}

void FetchBenchmark::createTable()
{
    Connection connection(m_parameters);
    DatabaseCreateOptions options;
    // Forced writes are off only while the table is filled, so the fill does not wait on each page
    // write; the reads that follow are what is timed.
    options.forcedWrites = ForcedWrites::Off;
    connection.createDatabase(options);
    // The row count goes into the script before it runs, on the connection that created the
    // database.
    ScriptRunner(connection).run(CreateSql.arg(m_rowCount));
}

// The timer starts before the connection is made, so attach, execute, every fetch and close are
// all counted.
double FetchBenchmark::timeLayer()
{
    QElapsedTimer timer;
    timer.start();
    Connection connection(m_parameters);
    Query query(connection, SelectSql);
    query.execute();
    qint64 rows = 0;
    qint64 checksum = 0;
    while (query.next()) {
        ++rows;
        // Each column is converted and folded into the checksum. Taking the text sizes forces the
        // strings to be built.
        checksum += query.value(0).toInt64();
        checksum += query.value(1).toDecimal().scaledValue();
        checksum += query.value(2).toDate().day();
        checksum += query.value(3).toString().size();
        checksum += query.value(4).toString().size();
    }
    query.close();
    connection.close();
    // Elapsed time is read before the summary is printed, so writing to stdout is not timed. For
    // example, 1 234 000 000 ns becomes 1234 ms.
    const double elapsed = double(timer.nsecsElapsed()) / 1e6;
    QTextStream(stdout) << "layer: " << rows << " rows, checksum " << checksum << Qt::endl;
    return elapsed;
}

// Columns are looked up by name once, after open and before the loop, so each row is read by index
// only.
double FetchBenchmark::timeCursor(CursorReads reads)
{
    QElapsedTimer timer;
    timer.start();
    Connection connection(m_parameters);
    RowCursor cursor(connection, {SelectSql, {}});
    cursor.open();
    const int id = cursor.column(u"ID");
    const int amount = cursor.column(u"AMOUNT");
    const int payDate = cursor.column(u"PAY_DATE");
    const int description = cursor.column(u"DESCRIPTION");
    const int code = cursor.column(u"CODE");
    qint64 rows = 0;
    qint64 checksum = 0;
    while (cursor.next()) {
        ++rows;
        // With Nothing, rows are still counted but no value is read and the checksum stays 0; this
        // times only the engine's fetch.
        if (reads == CursorReads::Nothing)
            continue;
        checksum += cursor.integer(id);
        checksum += cursor.decimal(amount).scaledValue();
        checksum += cursor.date(payDate).day();
        checksum += cursor.text(description).size();
        checksum += cursor.text(code).size();
    }
    cursor.close();
    connection.close();
    const double elapsed = double(timer.nsecsElapsed()) / 1e6;
    QTextStream(stdout) << "cursor: " << rows << " rows, checksum " << checksum << Qt::endl;
    return elapsed;
}

// stdout goes to the null device, so isql-fb still formats every row but the parent reads no pipe;
// stderr is forwarded so its errors show. The timer starts before the process, so startup and
// attach are counted.
double FetchBenchmark::timeIsql()
{
    QProcess isql;
    isql.setStandardOutputFile(QProcess::nullDevice());
    isql.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-user"),
                                           m_parameters.user, m_parameters.database});
    if (!isql.waitForStarted())
        return std::numeric_limits<double>::infinity();
    // The terminator and QUIT make isql-fb run one statement and exit; closing the write channel
    // gives it end of input.
    isql.write((SelectSql + QStringLiteral(";\nQUIT;\n")).toUtf8());
    isql.closeWriteChannel();
    // No timeout, so a slow read is never cut short. A non-zero exit counts as a failed run, like
    // a failed start.
    if (!isql.waitForFinished(-1) || isql.exitCode() != 0)
        return std::numeric_limits<double>::infinity();
    return double(timer.nsecsElapsed()) / 1e6;
}
