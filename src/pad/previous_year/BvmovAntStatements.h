#pragma once

#include "platform/db/NamedStatement.h"

#include <QList>
#include <QString>

// The statements of the bimonthly movements of one accounting year: per level of the chart the
// synthetic accounts, each with the journal lines of every account below it summed, then the
// analytic accounts per budget unit. Each row carries the opening debits and credits and the
// debits and credits of the six bimesters. The entities and the dates are bound; with no entity
// the journal is not filtered. Rows come in account order, the analytic ones by account and unit.
class BvmovAntStatements
{
public:
    // The columns of a row after UNIORCAM and BALCO, in this order.
    static const QStringList amountColumns;

    BvmovAntStatements(int year, const QList<int> &entities);

    NamedStatement synthetic(int level) const;
    NamedStatement analytic() const;

private:
    QString sums(const QString &journal, bool openingInFirstBimester) const;
    QString entityCondition(const QString &column) const;
    NamedStatement bound(const QString &sql) const;

    int m_year;
    QList<int> m_entities;
};
