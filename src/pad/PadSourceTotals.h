#pragma once

#include "platform/db/NamedStatement.h"

#include <QString>
#include <QStringList>

// The totals of a file of sums' source for the run, declared by its writer: a statement of rows
// of the key first and then one amount a total, read with the file's own filters but without the
// joins that can drop rows. Rows of one key add up, so that a source of several tables is a
// UNION ALL of one grouped select each. A total the source cannot make (an amount it holds as
// null) comes as null. keyName names the key in a finding ("CONTA"), totalNames each total
// ("débito").
struct PadSourceTotals
{
    NamedStatement statement;
    QString keyName;
    QStringList totalNames;
    // When set, the file's lines of keys the source does not total (the levels of a chart with
    // no marker of their own, sums of another source) are not compared.
    bool sourceKeysOnly = false;

    bool isEmpty() const { return totalNames.isEmpty(); }
};
