#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

// Number texts of the numeric edit and its calculator, with explicit separators. No function
// here ever writes exponent notation.
namespace NumberText {

// The digits of the text with its first decimal separator; every other character is skipped.
// A leading "-" makes a non-zero number negative. "1.234,56" reads 1234.56, "12-3" reads 123.
long double textToValue(QStringView text, QChar decimalSeparator);

// The same reading kept as text: the shortest plain number with the value textToValue gives
// ("-0001.234,50" gives "-1234,5"), so that no digit is lost in a conversion.
QString exactText(QStringView text, QChar decimalSeparator);

// value with exactly `decimals` decimals, no thousands separators ("-1234,50").
QString fixedText(long double value, int decimals, QChar decimalSeparator);

// fixedText with thousands separators ("-1.234,50").
QString groupedText(long double value, int decimals, QChar decimalSeparator,
                    QChar thousandSeparator);

// value rounded to 15 significant digits, trailing zeros dropped, in plain notation.
QString generalText(double value, QChar decimalSeparator);

} // namespace NumberText
