#pragma once

#include "platform/db/NamedStatement.h"

#include <QString>
#include <QStringList>

struct PadRun;

// The statements of the revenue balance for a run, each row with the columns CODRE, NOMRE,
// TIPO, NIVEL, CODRE_REF, UNIORCAM, RECURSO_VINCULADO, ORCADA, REALIZADA, ATUALIZADA and
// EXISTE. All read the entity's revenue lines only; the resource follows the run's vSIAPC.
class BalRecStatements
{
public:
    explicit BalRecStatements(const PadRun &run);

    // A row when the revenue chart has a valid code.
    NamedStatement validCodes() const;
    // The chart's codes other than deduction codes, in code order, each with what the entity's
    // lines under it hold up to the period's end: initial forecast, collections, forecast with
    // its alterations, and the EXISTE test value (non-zero collections, scheduled forecasts and
    // every alteration of the year). A synthetic code has one row, an analytic code one per
    // budget unit and resource of its lines.
    NamedStatement levels() const;
    // The deductions from the first of January to the period's end: the root and a row per
    // level of each deduction code, in code order; EXISTE sums the monthly forecasts and
    // alterations up to the reference month.
    NamedStatement deductions() const;

    // The columns of RECDIS a line's resource is made of: the resource group and code for "V",
    // the source otherwise.
    QStringList resourceColumns() const;

private:
    QString lineSums() const;
    QString lineKey(const QString &alias) const;
    QString resourceOf(const QString &alias) const;
    QString deductionLevel(int level) const;
    QString deductionSource(const QString &join) const;
    QString deductionAmounts() const;
    QString existsExpression() const;

    const PadRun &m_run;
};
