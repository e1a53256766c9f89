#pragma once

#include "platform/db/NamedStatement.h"

#include <QList>
#include <QString>
#include <QStringList>

// How a file of records names a record of its source by its key, declared by its writer: the
// columns of its statements that make the key, and statements that list the key of each of its
// base rows (PadBaseRows), the same columns first. A base row whose key no row of the writer's
// statements carries is named when the file does not account for its base rows.
struct PadRecordKey
{
    // The key's name in a finding ("EMPENHO").
    QString name;
    QStringList columns;
    QList<NamedStatement> baseKeys;

    bool isEmpty() const { return columns.isEmpty(); }
};
