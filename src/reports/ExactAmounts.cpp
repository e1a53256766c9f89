#include "reports/ExactAmounts.h"

#include <QString>

namespace {

constexpr int centScale = 2;
constexpr int rateScale = 6;

Decimal decimalOf(double number, int scale)
{
    return Decimal::fromString(QString::number(number, 'f', scale)).value_or(Decimal(0, scale));
}

} // namespace

namespace ExactAmounts {

Decimal cents(double amount)
{
    return decimalOf(amount, centScale);
}

Decimal percentOf(const Decimal &amount, double percent)
{
    const Decimal rate = decimalOf(percent, rateScale);
    // percent / 100 as a decimal of two places more.
    const Decimal fraction(rate.scaledValue(), rate.scale() + 2);
    return amount.multipliedBy(fraction, amount.scale() + fraction.scale());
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
    return cents(amount).dividedBy(decimalOf(divisor, rateScale), centScale).toDouble();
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
