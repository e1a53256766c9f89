#pragma once

#include "platform/db/NamedStatement.h"

#include <QString>

struct PadRun;

// The statement of the monthly revenue file: for every month of the accounting year, the
// revenue lines of the month (RECEITA_NIVEL) counted at every level of the revenue chart, the
// deduction lines (RECEITA_NIVEL_DEDUCOES_TCE) as one root row and as a second tree of the
// chart's codes with "9" in front; analytic rows split by budget unit and resource. One row per
// key (code, name, type, level, deduction reference, unit, resource) with the realised amount,
// the EXISTE test value (collections without annulments) of each month, and the forecast and
// the initial-forecast test of each bimester. Keys with a row in January to June come first, in
// code order, then the keys of the second half alone, in code order. Every procedure is called
// with the first and last day of its month, bound as dd.mm.yyyy texts.
//
// The months are rows, not columns: each select sums a key's month once, under the month's
// number, and the outer select spreads the months over the columns. The statement stays small
// enough for the engine to prepare in a fraction of a second, and a prepare cannot be cancelled.
class ReceitaStatement
{
public:
    explicit ReceitaStatement(const PadRun &run);

    NamedStatement year() const;

private:
    QString revenueSelect() const;
    QString rootSelect() const;
    QString deductionSelect() const;
    QString entityJoin() const;
    QString entityFilter() const;

    const PadRun &m_run;
};
