#pragma once

#include "PadAmountLayout.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>

// The totals per key of the amounts a file wrote, added line by line as the frame writes them,
// after the writer's layout (PadAmountLayout). Amounts are whole cents.
class PadLineTotals
{
public:
    explicit PadLineTotals(PadAmountLayout layout);

    void add(QStringView line);

    // The totals of the key, zeros for a key no line carried.
    QList<qint64> of(const QString &key) const;
    // Every key a counted line carried.
    QList<QString> keys() const { return m_totals.keys(); }

    // A code as the lines and the source compare it: its digits without leading zeros (the
    // lines zero-pad codes to their width).
    static QString keyOf(QStringView code);
    // The cents of an amount field: digits, with a leading "-" below zero.
    static qint64 centsOf(QStringView field);

private:
    PadAmountLayout m_layout;
    int m_totalCount;
    QHash<QString, QList<qint64>> m_totals;
};
