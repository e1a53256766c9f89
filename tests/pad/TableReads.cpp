/*
 * Reads the engine's monitoring counts of the records the current connection has read from one
 * table, either sequentially or in all, with one query per table.
 */
#include "TableReads.h"

#include "platform/db/Query.h"

namespace {

// COALESCE turns a sum over no matching rows into 0, so a table the connection has not read gives
// 0 rather than null.
const QString attachmentReads = QStringLiteral(
        "SELECT COALESCE(SUM(R.MON$RECORD_SEQ_READS), 0) AS SEQ_READS, "
        "COALESCE(SUM(R.MON$RECORD_SEQ_READS + R.MON$RECORD_IDX_READS), 0) AS ALL_READS "
        "FROM MON$TABLE_STATS T "
        "INNER JOIN MON$RECORD_STATS R ON R.MON$STAT_ID = T.MON$RECORD_STAT_ID "
        "INNER JOIN MON$ATTACHMENTS A ON A.MON$STAT_ID = T.MON$STAT_ID "
        "WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION AND T.MON$TABLE_NAME = ?");

qint64 reads(Connection &connection, const QString &table, QStringView column)
{
    Query reads(connection, attachmentReads);
    reads.bind(0, table);
    reads.execute();
    reads.next();
    return reads.value(column).toInt64();
}

} // namespace

TableReads::Counts TableReads::sequential(Connection &connection, const QStringList &tables)
{
    Counts counts;
    for (const QString &table : tables)
        counts[table.toStdString()] = reads(connection, table, u"SEQ_READS");
    return counts;
}

qint64 TableReads::all(Connection &connection, const QString &table)
{
    return reads(connection, table, u"ALL_READS");
}
