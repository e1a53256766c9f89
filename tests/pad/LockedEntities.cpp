/*
 * Sets lock dates on the entities, reads them back as text rows to compare with the expected rows
 * before and after the court code fill, and polls the server's monitoring tables until the fill's
 * update is seen waiting on a lock held elsewhere.
 */
#include "LockedEntities.h"
#include "WaitBound.h"

#include "platform/db/Query.h"

#include <QDeadlineTimer>
#include <QThread>

namespace {

// The fill's update, waiting in another process, and the rows its transaction changed so far.
const QString waitingUpdate
        = QStringLiteral("select r.MON$RECORD_UPDATES from MON$STATEMENTS s "
                         "join MON$TRANSACTIONS t on t.MON$TRANSACTION_ID = s.MON$TRANSACTION_ID "
                         "join MON$RECORD_STATS r on r.MON$STAT_ID = t.MON$STAT_ID "
                         "where s.MON$STATE = 1 and s.MON$ATTACHMENT_ID <> CURRENT_CONNECTION "
                         "and s.MON$SQL_TEXT starting with 'update TABEMPRESA set CODAUDESP'");

// Renders a column for the row strings: null as "-", a date as day/month/year (such as
// 31/03/2019), and anything else by its own text.
QString text(const Value &value)
{
    if (value.isNull())
        return QStringLiteral("-");
    if (value.type() == Value::Type::Date)
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return value.toString();
}

} // namespace

// Entity 2 gets only a general lock, so originalRows expects its journal lock as "-".
QString LockedEntities::script()
{
    return QStringLiteral(
            "UPDATE TABEMPRESA SET TRAVA = '2019-03-31', TRAVADIARIO = '2019-02-28' "
            "WHERE EMPRESA = 1;"
            "UPDATE TABEMPRESA SET TRAVA = '2019-04-30' WHERE EMPRESA = 2;"
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, INCORPORADO, TRAVA, TRAVADIARIO) "
            "VALUES (3, 'AUTARQUIA INCORPORADA', 2, 'S', '2018-12-31', '2018-12-31')");
}

QStringList LockedEntities::storedRows(Connection &connection)
{
    // Ordered by EMPRESA so the rows compare position by position with originalRows and
    // filledRows.
    Query query(connection, QStringLiteral("select EMPRESA, TRAVA, TRAVADIARIO, CODAUDESP from "
                                           "TABEMPRESA order by EMPRESA"));
    query.execute();
    QStringList rows;
    while (query.next()) {
        rows.append(QStringList {text(query.value(0)), text(query.value(1)), text(query.value(2)),
                                 text(query.value(3))}
                            .join(u' '));
    }
    return rows;
}

QStringList LockedEntities::originalRows()
{
    return {QStringLiteral("1 31/03/2019 28/02/2019 -"), QStringLiteral("2 30/04/2019 - -"),
            QStringLiteral("3 31/12/2018 31/12/2018 -")};
}

// These match originalRows except that each court code equals the entity's code, so the fill must
// leave every lock date as it was.
QStringList LockedEntities::filledRows()
{
    return {QStringLiteral("1 31/03/2019 28/02/2019 1"), QStringLiteral("2 30/04/2019 - 2"),
            QStringLiteral("3 31/12/2018 31/12/2018 3")};
}

qint64 LockedEntities::updatesOnceTheFillWaits(Connection &monitor)
{
    const QDeadlineTimer deadline(WaitBound::milliseconds);
    // Polls every 50 ms until the waiting update appears or WaitBound::milliseconds have passed.
    while (!deadline.hasExpired()) {
        // Each look runs in a transaction of its own, with a new snapshot of the monitoring tables.
        Query query(monitor, waitingUpdate);
        query.execute();
        // No row means the fill's update is not waiting yet.
        if (query.next())
            return query.value(0).toInt64();
        query.close();
        QThread::msleep(50);
    }
    // Tells the caller that the fill was never seen waiting within the bound.
    return -1;
}
