#pragma once

#include <QString>

struct FormatSettings;

// Fixed-point text of an exact decimal given as scaledValue * 10^-scale (123.45 is
// (12345, 2)), as the platform's "0.00" and "#,0.00" formats write it: rounded half away from
// zero to `decimals`, every digit kept (no binary double in between). A value that rounds to
// zero has no sign.
namespace DecimalFormat {

// No thousands separator: "1234,50", "-0,50".
QString fixed(qint64 scaledValue, int scale, int decimals, const FormatSettings &settings);

// Thousands separated: "1.234,50", "-1.234.567,00".
QString grouped(qint64 scaledValue, int scale, int decimals, const FormatSettings &settings);

} // namespace DecimalFormat
