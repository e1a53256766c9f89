#pragma once

#include <QString>
#include <QStringView>

#include <compare>
#include <optional>

// An exact decimal number: an integer count of units of 10^-scale, as Firebird stores NUMERIC
// and DECIMAL columns. 123.45 is Decimal(12345, 2). Never goes through a binary double.
class Decimal
{
public:
    constexpr Decimal() = default;
    constexpr Decimal(qint64 scaledValue, int scale)
        : m_scaledValue(scaledValue)
        , m_scale(scale)
    { }

    constexpr qint64 scaledValue() const { return m_scaledValue; }
    constexpr int scale() const { return m_scale; }

    // The same number with another count of decimals; digits dropped are rounded half away
    // from zero. Throws std::overflow_error when the result does not fit in 64 bits.
    Decimal rescaled(int scale) const;
    // The exact quotient by divisor with scale decimals, rounded half away from zero as
    // rescaled() rounds: 156.85 / 10 at scale 2 is 15.69. Throws std::domain_error for a zero
    // divisor and std::overflow_error when the result does not fit in 64 bits.
    Decimal dividedBy(const Decimal &divisor, int scale) const;
    // The exact product by factor with scale decimals, rounded half away from zero as
    // rescaled() rounds: 27904332.33 * 0.5 at scale 2 is 13952166.17. Throws
    // std::overflow_error when the result does not fit in 64 bits.
    Decimal multipliedBy(const Decimal &factor, int scale) const;
    double toDouble() const;

    // Plain text with a "." separator and every decimal of the scale: "-0.01", "12.00", "7".
    // Not a display format: screens and files use the shared formatters.
    QString toString() const;
    // Reads the plain text form ("-12.5", "7", "+0.125"); empty when it is not a number or
    // does not fit.
    static std::optional<Decimal> fromString(QStringView text);

    // Compare by value: 1.5 equals 1.50.
    friend bool operator==(const Decimal &left, const Decimal &right);
    friend std::strong_ordering operator<=>(const Decimal &left, const Decimal &right);

private:
    qint64 m_scaledValue = 0;
    int m_scale = 0;
};
