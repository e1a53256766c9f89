#pragma once

#include "platform/db/NamedStatement.h"

#include <QString>
#include <QStringList>

// The totals of a file of sums' source for the run, declared by its writer: a statement of one
// row per key, the key first and then one amount a total, read with the file's own filters but
// without the joins that can drop rows. A total the source cannot make (an amount it holds as
// null) comes as null. keyName names the key in a finding ("CONTA"), totalNames each total
// ("débito").
struct PadSourceTotals
{
    NamedStatement statement;
    QString keyName;
    QStringList totalNames;

    bool isEmpty() const { return totalNames.isEmpty(); }
};
