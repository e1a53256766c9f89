#pragma once

#include <QString>

#include <optional>

// Integer texts read the way the platform's StrToInt reads them: leading blanks, an optional
// sign, then decimal digits or hexadecimal digits after "$" or "0x", nothing after the digits.
// Decimal values must fit 32 bits signed; hexadecimal ones 32 bits, read as two's complement.
namespace IntegerText {

std::optional<int> parse(QStringView text);

// As parse(), raising the platform's conversion error "'text' is not a valid integer value".
int toInt(const QString &text);

} // namespace IntegerText
