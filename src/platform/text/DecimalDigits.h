#pragma once

#include <QString>

#include <cstddef>
#include <string>

struct FormatSettings;

// An exact decimal number as a digit string: its sign, its digits without a point and how many
// of them come before the point. Both the double and the scaled-integer formatters round and
// write numbers through it.
class DecimalDigits
{
public:
    enum class Grouping { None, Thousands };

    DecimalDigits(bool negative, std::string digits, std::size_t pointPosition);
    // The digits of scaledValue * 10^-scale: (-12345, 2) is -123.45.
    static DecimalDigits fromScaled(qint64 scaledValue, int scale);

    // Keeps `decimals` fractional digits, padding with zeros, and no more than
    // significantDigits significant ones; rounds half away from zero on the first dropped digit.
    void round(int decimals, int significantDigits = noSignificantLimit);
    // The number with the settings' separators; a number whose digits are all zero has no sign.
    QString text(Grouping grouping, const FormatSettings &settings) const;

    static constexpr int noSignificantLimit = -1;

private:
    void incrementLastDigit();
    bool isZero() const;
    QString integerPart(Grouping grouping, QChar separator) const;

    bool m_negative = false;
    std::string m_digits;
    std::size_t m_pointPosition = 0;
};
