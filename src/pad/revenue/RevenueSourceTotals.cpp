#include "RevenueSourceTotals.h"

#include "RevenueRowType.h"

#include "pad/PadRun.h"

#include <QDate>
#include <QStringList>

namespace {

constexpr int codeWidth = 20;
constexpr int amountWidth = 13;
constexpr int firstAmountAt = 24;

constexpr int balRecForecastAt = firstAmountAt;
constexpr int balRecCollectedAt = firstAmountAt + amountWidth;
constexpr int balRecUpdatedAt = 230;
constexpr int balRecTypeAt = 224;

enum BalRecTotal { InitialForecast, Collected, UpdatedForecast, balRecTotalCount };

// A forecast takes the resource of the line of its FICHA.
const QString forecasts = QStringLiteral("FROM RECORC X LEFT JOIN RECDIS D ON D.FICHA = X.FICHA");
// The entity's revenue lines lead ("+ 0" on their key): their collections and alterations are
// read through the line index.
const QString collections
        = QStringLiteral("FROM RECDIS Y INNER JOIN RECEIT X ON X.FICHA = Y.FICHA + 0");
const QString alterations
        = QStringLiteral("FROM RECDIS Y INNER JOIN RECALP X ON X.FICHA = Y.FICHA + 0");

// The sum of the amount over the rows that meet the condition; null when one of the code's rows
// has an empty amount or date.
QString sumOf(const QString &amount, const QString &date, const QString &condition)
{
    const QString dated
            = date.isEmpty() ? QString() : QStringLiteral(" AND COUNT(*) = COUNT(%1)").arg(date);
    return QStringLiteral("CASE WHEN COUNT(*) = COUNT(%1)%2 THEN CAST(COALESCE(SUM(CASE WHEN %3 "
                          "THEN %1 END), 0) AS NUMERIC(18,2)) END")
            .arg(amount, dated, condition);
}

// The revenue lines the files write: all but those the layout leaves out by rule
// (RevenueRowType). resource: the resource's expression, "%1" for the alias of the line.
QString writtenLine(const QString &codeAlias, const QString &lineAlias, const QString &resource)
{
    return QStringLiteral("NOT ")
           + RevenueRowType::leftOutByRule(codeAlias + QStringLiteral(".CODRE"),
                                           resource.arg(lineAlias));
}

// One source's select: the code of its revenue line (alias codeAlias, also the entity's), its
// totals (zero where it adds nothing), its rows of the entity that meet the condition, grouped
// by code.
QString selectOf(const PadRun &run, const QString &codeAlias, const QStringList &totals,
                 const QString &sources, const QString &condition)
{
    return QStringLiteral("SELECT %1.CODRE, ").arg(codeAlias) + totals.join(QStringLiteral(", "))
           + u' ' + sources + run.entity.joinAs(codeAlias) + QStringLiteral(" WHERE ") + condition
           + run.entity.filterAs(codeAlias) + QStringLiteral(" GROUP BY 1");
}

// BAL_REC's resource follows the run's vSIAPC: "V", the third character of the resource group
// and the resource code.
QString balRecResource(const PadRun &run)
{
    return run.parameters.vSIAPC == u"V"
                   ? QStringLiteral("SUBSTRING(%1.VINGRUPO FROM 3 FOR 1) || %1.VINCODIGO")
                   : QStringLiteral("%1.FONCODIGO");
}

QStringList balRecTotals(BalRecTotal total, const QString &sum)
{
    QStringList totals;
    for (int position = 0; position < balRecTotalCount; ++position)
        totals << (position == total ? sum : QStringLiteral("0"));
    return totals;
}

PadAmountLayout::Field signedField(int total, int start)
{
    return {.total = total, .start = start, .width = amountWidth};
}

} // namespace

// The updated forecast is the initial forecast with the alterations up to the period's end.
PadSourceTotals RevenueSourceTotals::ofBalRec(const PadRun &run)
{
    const QString forecast = sumOf(QStringLiteral("X.TOTOR"), QString(), QStringLiteral("TRUE"));
    QStringList totals = balRecTotals(InitialForecast, forecast);
    totals[UpdatedForecast] = forecast;
    const QString resource = balRecResource(run);
    const QString ofLine = writtenLine(QStringLiteral("Y"), QStringLiteral("Y"), resource);
    const QStringList sources {
            selectOf(run, QStringLiteral("X"), totals, forecasts,
                     writtenLine(QStringLiteral("X"), QStringLiteral("D"), resource)),
            selectOf(run, QStringLiteral("Y"),
                     balRecTotals(Collected,
                                  sumOf(QStringLiteral("X.VAREC"), QStringLiteral("X.DTREC"),
                                        QStringLiteral("TRUE"))),
                     collections,
                     QStringLiteral("(X.DTREC <= :DTFIM OR X.DTREC IS NULL) AND ") + ofLine),
            selectOf(run, QStringLiteral("Y"),
                     balRecTotals(UpdatedForecast,
                                  sumOf(QStringLiteral("X.VALOR"), QStringLiteral("X.DTLAN"),
                                        QStringLiteral("X.DTLAN <= :DTFIM"))),
                     alterations, ofLine)};
    return {{sources.join(QStringLiteral(" UNION ALL ")),
             {{QStringLiteral("DTFIM"), Value(run.end)}}},
            QStringLiteral("RECEITA"),
            {QStringLiteral("previsão inicial"), QStringLiteral("receita realizada"),
             QStringLiteral("previsão atualizada")},
            true};
}

PadAmountLayout RevenueSourceTotals::balRecLayout()
{
    return {.keyStart = 0,
            .keyWidth = codeWidth,
            .fields = {signedField(InitialForecast, balRecForecastAt),
                       signedField(Collected, balRecCollectedAt),
                       signedField(UpdatedForecast, balRecUpdatedAt)},
            .countsAt = balRecTypeAt,
            .countsChar = u'A'};
}

// The file writes each month up to the reference month whole, whatever the period's last day.
PadSourceTotals RevenueSourceTotals::ofReceita(const PadRun &run)
{
    const int months = run.end.month();
    QStringList totals;
    QStringList names;
    for (int month = 1; month <= months; ++month) {
        totals << sumOf(QStringLiteral("X.VAREC"), QStringLiteral("X.DTREC"),
                        QStringLiteral("EXTRACT(MONTH FROM X.DTREC) = %1").arg(month));
        names << QStringLiteral("receita realizada no mês %1").arg(month);
    }
    const QDate firstDay(run.year.toInt(), 1, 1);
    const QDate monthEnd(run.end.year(), months, run.end.daysInMonth());
    return {{selectOf(run, QStringLiteral("Y"), totals, collections,
                      QStringLiteral("(X.DTREC BETWEEN :DTINI AND :DTFIM OR X.DTREC IS NULL) AND ")
                              + writtenLine(QStringLiteral("Y"), QStringLiteral("Y"),
                                            QStringLiteral("%1.FONCODIGO"))),
             {{QStringLiteral("DTINI"), Value(firstDay)},
              {QStringLiteral("DTFIM"), Value(monthEnd)}}},
            QStringLiteral("RECEITA"),
            names,
            true};
}

PadAmountLayout RevenueSourceTotals::receitaLayout(const PadRun &run)
{
    PadAmountLayout layout {.keyStart = 0, .keyWidth = codeWidth};
    for (int month = 1; month <= run.end.month(); ++month)
        layout.fields << signedField(month - 1, firstAmountAt + (month - 1) * amountWidth);
    return layout;
}
