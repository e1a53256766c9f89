#include "ConcurrentPosting.h"

#include "platform/db/Query.h"

ConcurrentPosting::ConcurrentPosting(const ConnectionParameters &parameters)
    : m_connection(parameters)
{ }

qint64 ConcurrentPosting::copyRows(const QString &table, const QString &condition,
                                   const QMap<QString, QString> &changes)
{
    const QStringList columns = columnsOf(table);
    QStringList values;
    for (const QString &column : columns)
        values << changes.value(column, column);
    return execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 WHERE %4")
                           .arg(table, columns.join(u", "), values.join(u", "), condition));
}

qint64 ConcurrentPosting::execute(const QString &sql)
{
    Query statement(m_connection, sql);
    statement.execute();
    return statement.rowsAffected();
}

// Stored columns only, in the table's order.
QStringList ConcurrentPosting::columnsOf(const QString &table)
{
    Query query(m_connection,
                QStringLiteral("SELECT TRIM(RF.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS RF "
                               "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                               "WHERE RF.RDB$RELATION_NAME = ? AND F.RDB$COMPUTED_BLR IS NULL "
                               "ORDER BY RF.RDB$FIELD_POSITION"));
    query.bind(0, table);
    query.execute();
    QStringList columns;
    while (query.next())
        columns << query.value(0).toString();
    return columns;
}
