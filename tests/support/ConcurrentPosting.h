#pragma once

#include "platform/db/Connection.h"

#include <QMap>
#include <QString>
#include <QStringList>

// A colleague posting at another workstation while a run reads: its own connection to the
// database, on which it copies rows under new keys and changes rows, each call committed at
// once. Rows are copied column by column as the table has them, so a copy is as complete as
// the row it comes from.
class ConcurrentPosting
{
public:
    explicit ConcurrentPosting(const ConnectionParameters &parameters);

    // Copies the rows of the table that meet the condition, each column as it is unless
    // changes gives an SQL expression over the row for it; the rows copied.
    qint64 copyRows(const QString &table, const QString &condition,
                    const QMap<QString, QString> &changes);
    // Runs one statement; the rows it changed.
    qint64 execute(const QString &sql);

private:
    QStringList columnsOf(const QString &table);

    Connection m_connection;
};
