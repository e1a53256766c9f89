/*
 * Exact annex arithmetic on Decimal, always carried at four decimals. It covers sums and negation,
 * dataset column totals, the single value of a statement and percentages. soma and somaExata share
 * one loop that walks the open dataset and leaves it on its first record.
 */
#include "reports/AnexoValor.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/Field.h"
#include "platform/db/NamedStatement.h"
#include "platform/db/RowCursor.h"

#include <QtMath>

#include <algorithm>
#include <functional>

namespace {

constexpr int amountScale = 4;
constexpr int printedScale = 2;

qint64 scaled(const Decimal &value)
{
    // Every operand is first brought to four decimals, so mais and menos can work directly on the
    // scaled integers.
    return value.rescaled(amountScale).scaledValue();
}

} // namespace

namespace AnexoValor {

namespace {

Decimal somaDe(ClientDataSet &dataSet, QStringView field,
               const std::function<Decimal(const Decimal &)> &termo)
{
    Decimal total(0, amountScale);
    dataSet.First();
    while (!dataSet.Eof()) {
        total = mais(total, termo(dataSet.FieldByName(field).AsDecimal()));
        dataSet.Next();
    }
    // Going back to the first record means the caller finds the dataset positioned as it was
    // before the loop.
    dataSet.First();
    return total;
}

} // namespace

Decimal mais(const Decimal &left, const Decimal &right)
{
    return Decimal(scaled(left) + scaled(right), amountScale);
}

Decimal menos(const Decimal &value)
{
    return Decimal(-scaled(value), amountScale);
}

Decimal impresso(const Decimal &value)
{
    // Rounding to two decimals and returning to four lets the printed amount enter mais alongside
    // the other four-decimal amounts.
    return value.rescaled(printedScale).rescaled(amountScale);
}

Decimal soma(ClientDataSet &dataSet, QStringView field)
{
    return somaDe(dataSet, field, impresso);
}

Decimal somaExata(ClientDataSet &dataSet, QStringView field)
{
    return somaDe(dataSet, field, [](const Decimal &value) { return value; });
}

Decimal valorUnico(Connection &connection, const NamedStatement &statement)
{
    RowCursor cursor(connection, statement);
    cursor.open();
    if (!cursor.next() || cursor.isNull(0))
        return Decimal(0, amountScale);
    return cursor.decimal(0).rescaled(amountScale);
}

Decimal percentual(const Decimal &valor, const Decimal &base)
{
    if (scaled(base) == 0)
        return Decimal(0, amountScale);
    // valor x 100 / base, rounded to the hundredth as the page prints it.
    const Decimal hundredTimes(valor.scaledValue(), valor.scale() - 2);
    return hundredTimes.dividedBy(base, printedScale).rescaled(amountScale);
}

Decimal parte(const Decimal &value, int percent)
{
    const qint64 hundredths = scaled(value) * percent;
    // Adding 50 to the magnitude before dividing by 100 rounds half away from zero. For example,
    // 0.0001 × 50 gives 50 hundredths, and (50 + 50) / 100 = 1, which is 0.0001.
    const qint64 rounded = (std::abs(hundredths) + 50) / 100;
    return Decimal(hundredths < 0 ? -rounded : rounded, amountScale);
}

} // namespace AnexoValor
