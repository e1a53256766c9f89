#pragma once

#include "platform/db/Decimal.h"

// Products and quotients of the figures that the report modules hold as doubles, formed in
// exact decimals and rounded once, half away from zero, as money is rounded everywhere else:
// an amount is taken as its cents, a percentage or a divisor as its value to six decimals. In
// binary floating point 27.904.332,33 x 50 / 100 is 13.952.166,16499999..., which a rounding to
// the cent takes down; here it is 13.952.166,17.
namespace ExactAmounts {

// The amount's cents.
Decimal cents(double amount);
// amount x percent / 100 with every decimal, not rounded.
Decimal percentOf(const Decimal &amount, double percent);
// The value rounded to the cent, as a double.
double inCents(const Decimal &value);
// amount x percent / 100, rounded to the cent.
double percentOf(double amount, double percent);
// amount / divisor, rounded to the cent.
double dividedBy(double amount, double divisor);
// part / whole x 100, rounded to the hundredth; 0 for a whole of less than a cent.
double percentage(double part, double whole);

} // namespace ExactAmounts
