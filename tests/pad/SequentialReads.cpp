/*
 * Sums the sequential record reads the current connection has made of one table, taken from
 * Firebird's monitoring tables; COALESCE turns an absence of statistics into 0.
 */
#include "SequentialReads.h"

#include "platform/db/Query.h"

namespace {

const QString attachmentReads = QStringLiteral(
        "SELECT COALESCE(SUM(R.MON$RECORD_SEQ_READS), 0) AS SEQ_READS FROM MON$TABLE_STATS T "
        "INNER JOIN MON$RECORD_STATS R ON R.MON$STAT_ID = T.MON$RECORD_STAT_ID "
        "INNER JOIN MON$ATTACHMENTS A ON A.MON$STAT_ID = T.MON$STAT_ID "
        "WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION AND T.MON$TABLE_NAME = ?");

} // namespace

qint64 SequentialReads::of(Connection &connection, const QString &table)
{
    Query reads(connection, attachmentReads);
    reads.bind(0, table);
    reads.execute();
    // An aggregate without GROUP BY always yields exactly one row, so the result of next() is not
    // checked.
    reads.next();
    return reads.value(u"SEQ_READS").toInt64();
}
