#pragma once

#include <QString>
#include <QStringView>

#include <optional>

struct FormatSettings;

// Fixed-point text of a double as the platform's "0.00" and "#,0.00" formats write it: at most
// 18 significant digits, rounded half away from zero on the exact decimal value of the binary
// double (0.125 gives "0,13"; 1.005, stored as 1.00499999999999989..., gives "1,00"). A value
// that rounds to zero has no sign.
namespace FloatFormat {

// No thousands separator: "1234,50", "-0,50".
QString fixed(double value, int decimals, const FormatSettings &settings);

// Thousands separated: "1.234,50", "-1.234.567,00".
QString grouped(double value, int decimals, const FormatSettings &settings);

// Reads an optional sign, digits and an optional decimal separator with more digits, blanks
// around allowed; nullopt for anything else.
std::optional<double> parse(QStringView text, const FormatSettings &settings);

} // namespace FloatFormat
