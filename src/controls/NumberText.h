#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

// Number texts of the numeric edit and its calculator, with explicit separators. The edit's
// texts are rewritten digit by digit, never through a binary number, and no function here
// writes exponent notation.
namespace NumberText {

// The digits of the text with its first decimal separator; every other character is skipped.
// A leading "-" makes a non-zero number negative. "1.234,56" reads 1234.56, "12-3" reads 123.
double textToValue(QStringView text, QChar decimalSeparator);

// The same reading kept as text: the shortest plain number with the value textToValue gives
// ("-0001.234,50" gives "-1234,5").
QString exactText(QStringView text, QChar decimalSeparator);

// exactText rounded half away from zero to exactly `decimals` decimals ("1234,5" with 2 gives
// "1234,50", "0,125" gives "0,13"); no "-" on a zero.
QString roundedText(QStringView text, int decimals, QChar decimalSeparator);

// A plain number text with thousands separators: "-1234567,89" gives "-1.234.567,89".
QString withThousands(const QString &plain, QChar decimalSeparator, QChar thousandSeparator);

// value rounded to 15 significant digits, trailing zeros dropped, in plain notation.
QString generalText(double value, QChar decimalSeparator);

} // namespace NumberText
