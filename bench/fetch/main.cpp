// Reads a table of a million rows through the database layer (Query values, then the row
// cursor) and through isql-fb and prints the times, with the ratios to isql-fb at the end.

#include "FetchBenchmark.h"

#include "platform/db/DatabaseError.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <limits>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
            QStringLiteral("Reads a table through the database layer and through isql-fb and "
                           "prints the times."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("rows"),
                                 QStringLiteral("Rows of the table (1000000 unless given)."),
                                 QStringLiteral("[rows]"));
    parser.process(application);
    const QStringList arguments = parser.positionalArguments();
    bool rowsRead = true;
    // rowsRead starts true so that a missing argument passes the check. toInt sets it false for a
    // non-number, for example "abc". A value such as "-5" parses but fails rowCount <= 0, and a
    // second argument fails too. showHelp(2) exits with status 2.
    const int rowCount = arguments.isEmpty() ? 1000000 : arguments.first().toInt(&rowsRead);
    if (arguments.size() > 1 || !rowsRead || rowCount <= 0)
        parser.showHelp(2);
    // The database file lives in this temporary folder and is removed with it when main returns.
    QTemporaryDir folder;
    QTextStream out(stdout);

    FetchBenchmark benchmark(folder.filePath(QStringLiteral("FETCH.FDB")), rowCount);
    out << "creating " << rowCount << " rows..." << Qt::endl;
    // Best of a few alternating runs, so that neither side pays alone for a cold cache.
    constexpr int Runs = 3;
    // Each best time starts at the largest double, so the first measurement replaces it through
    // std::min.
    double layer = std::numeric_limits<double>::max();
    double cursor = std::numeric_limits<double>::max();
    double fetchOnly = std::numeric_limits<double>::max();
    double isql = std::numeric_limits<double>::max();
    try {
        benchmark.createTable();
        for (int run = 0; run < Runs; ++run) {
            layer = std::min(layer, benchmark.timeLayer());
            cursor = std::min(cursor,
                              benchmark.timeCursor(FetchBenchmark::CursorReads::EveryColumn));
            fetchOnly = std::min(fetchOnly,
                                 benchmark.timeCursor(FetchBenchmark::CursorReads::Nothing));
            isql = std::min(isql, benchmark.timeIsql());
        }
    } catch (const DatabaseError &error) {
        out << error.message() << Qt::endl;
        return 1;
    }
    out << "layer: " << layer << " ms" << Qt::endl;
    out << "cursor: " << cursor << " ms" << Qt::endl;
    out << "cursor, rows fetched only: " << fetchOnly << " ms" << Qt::endl;
    if (isql == std::numeric_limits<double>::infinity()) {
        out << "isql-fb did not run" << Qt::endl;
        return 1;
    }
    out << "isql-fb: " << isql << " ms" << Qt::endl;
    // The ratios are printed with three decimals; for example, 1500 ms against 1200 ms prints
    // 1.250.
    out << "ratio layer/isql: " << QString::number(layer / isql, 'f', 3) << Qt::endl;
    out << "ratio cursor/isql: " << QString::number(cursor / isql, 'f', 3) << Qt::endl;
    return 0;
}
