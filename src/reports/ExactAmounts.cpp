#include "reports/ExactAmounts.h"

#include <QString>

#include <algorithm>

namespace {

constexpr int centScale = 2;
constexpr int rateScale = 6;

// A product keeps at most this many decimals: more than any amount times a percentage has.
constexpr int productScale = 12;

Decimal decimalOf(double number, int scale)
{
    return Decimal::fromString(QString::number(number, 'f', scale)).value_or(Decimal(0, scale));
}

// A percentage or divisor to six decimals, without the zeros that end them (48.600000 is
// 48.6), so that a product with it stays well within range.
Decimal rateOf(double number)
{
    Decimal value = decimalOf(number, rateScale);
    while (value.scale() > 0 && value.scaledValue() % 10 == 0)
        value = Decimal(value.scaledValue() / 10, value.scale() - 1);
    return value;
}

} // namespace

namespace ExactAmounts {

Decimal cents(double amount)
{
    return decimalOf(amount, centScale);
}

Decimal percentOf(const Decimal &amount, double percent)
{
    const Decimal rate = rateOf(percent);
    // percent / 100 as a decimal of two places more.
    const Decimal fraction(rate.scaledValue(), rate.scale() + 2);
    return amount.multipliedBy(fraction, std::min(amount.scale() + fraction.scale(), productScale));
}

double inCents(const Decimal &value)
{
    return value.rescaled(centScale).toDouble();
}

double percentOf(double amount, double percent)
{
    return inCents(percentOf(cents(amount), percent));
}

double dividedBy(double amount, double divisor)
{
    return cents(amount).dividedBy(rateOf(divisor), centScale).toDouble();
}

double percentage(double part, double whole)
{
    const Decimal base = cents(whole);
    if (base.scaledValue() == 0)
        return 0;
    // The part's cents are the part x 100 in units.
    const Decimal hundredTimes(cents(part).scaledValue(), 0);
    return hundredTimes.dividedBy(base, centScale).toDouble();
}

} // namespace ExactAmounts
