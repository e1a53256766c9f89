#pragma once

#include "PadFinding.h"
#include "PadSourceTotals.h"

#include <QList>
#include <QString>

#include <optional>

class Connection;
class PadLineTotals;
class RowCursor;

// Checks that a file of sums carries its source's totals: per key, each total of the amounts
// the file wrote (PadLineTotals) equals the source's for the run (PadSourceTotals). Each key
// that differs, or whose source total is null, is a finding of the file naming the key and the
// two amounts.
class PadTotalsCheck
{
public:
    // file: the file's name as its findings name it ("BAL_VER"); source: its source table.
    PadTotalsCheck(Connection &connection, QString file, QString source);

    QList<PadFinding> check(const PadSourceTotals &totals, const PadLineTotals &written) const;

    // The source's totals of one key; a null one has no value.
    struct KeyTotals
    {
        QString key;
        QList<std::optional<qint64>> cents;
    };
    // The finding of a key whose totals differ, none when they agree.
    std::optional<PadFinding> compare(const PadSourceTotals &totals, const KeyTotals &source,
                                      const QList<qint64> &written) const;

private:
    QList<KeyTotals> read(const PadSourceTotals &totals) const;
    static void addRow(const RowCursor &cursor, KeyTotals &row);
    static QString amountText(qint64 cents);

    Connection &m_connection;
    QString m_file;
    QString m_source;
};
