#pragma once

#include "platform/db/NamedStatement.h"

#include <QList>
#include <QString>

// The statements of the bimonthly movements of one accounting year: the journal summed per
// account, whose sums are added up per level and code for the synthetic accounts; per level of
// the chart the synthetic accounts; then the analytic accounts per budget unit. The sums are the
// opening debits and credits and the debits and credits of the six bimesters. The entities and
// the dates are bound; with no entity the journal is not filtered. Rows come in account order,
// the analytic ones by account and unit.
class BvmovAntStatements
{
public:
    // The columns of a row after UNIORCAM and BALCO, in this order.
    static const QStringList amountColumns;

    BvmovAntStatements(int year, const QList<int> &entities);

    // The sums of amountColumns per account of the chart and period (rows to add up), with the
    // account's N1 to N10. The opening entries count from the first of January to the end of
    // February.
    NamedStatement accountSums() const;
    // The synthetic accounts of one level (UNIORCAM, BALCO): each its own code at that level and
    // different from its code at the level above.
    NamedStatement synthetic(int level) const;
    // The analytic accounts per budget unit of the entities (entities of one unit summed) with
    // their sums; the opening entries of any date.
    NamedStatement analytic() const;
    // The accounts of the journal lines the sums read (the year's lines and the opening entries
    // of any date) that the chart lacks: no line holds their amounts (PadRegisterGaps columns).
    NamedStatement accountsWithoutChart() const;

private:
    QString periodTotals(const QString &keys, int keyCount, bool openingInFirstBimester,
                         const QString &condition) const;
    static QString periodAmount(int column);
    QString memberJoin() const;
    QString child(int offset) const;
    NamedStatement bound(const QString &sql) const;

    int m_year;
    QList<int> m_entities;
};
