#include "platform/db/Decimal.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace {

// 128-bit intermediates keep products of 18-digit values and powers of ten exact.
__extension__ typedef __int128 Int128;

constexpr int MaxScale = 18;

Int128 powerOfTen(int exponent)
{
    Int128 result = 1;
    for (int i = 0; i < exponent; ++i)
        result *= 10;
    return result;
}

bool fitsInt64(Int128 value)
{
    return value >= std::numeric_limits<qint64>::min()
           && value <= std::numeric_limits<qint64>::max();
}

// The value in units of 10^-scale, or empty when digits would be lost or the scales are too
// far apart.
std::optional<Int128> exactlyAtScale(const Decimal &value, int scale)
{
    if (scale < value.scale() || scale - value.scale() > MaxScale)
        return std::nullopt;
    return Int128(value.scaledValue()) * powerOfTen(scale - value.scale());
}

// numerator / denominator, the denominator above zero, rounded half away from zero.
Int128 roundedQuotient(Int128 numerator, Int128 denominator)
{
    Int128 result = numerator / denominator;
    const Int128 remainder = numerator % denominator;
    if (2 * (remainder < 0 ? -remainder : remainder) >= denominator)
        result += remainder < 0 ? -1 : 1;
    return result;
}

} // namespace

Decimal Decimal::rescaled(int scale) const
{
    Int128 result = m_scaledValue;
    if (scale >= m_scale) {
        if (scale - m_scale > MaxScale + 1)
            throw std::overflow_error("decimal scale out of range");
        result *= powerOfTen(scale - m_scale);
    } else {
        result = roundedQuotient(result, powerOfTen(std::min(m_scale - scale, MaxScale + 1)));
    }
    if (!fitsInt64(result))
        throw std::overflow_error("decimal value out of range");
    return Decimal(qint64(result), scale);
}

Decimal Decimal::dividedBy(const Decimal &divisor, int scale) const
{
    if (divisor.m_scaledValue == 0)
        throw std::domain_error("decimal division by zero");
    // quotient * 10^scale = value * 10^(scale - m_scale + divisor.m_scale) / divisor's units
    const int exponent = scale - m_scale + divisor.m_scale;
    if (std::abs(exponent) > MaxScale + 1)
        throw std::overflow_error("decimal scale out of range");
    Int128 numerator = m_scaledValue;
    Int128 denominator = divisor.m_scaledValue;
    if (exponent >= 0)
        numerator *= powerOfTen(exponent);
    else
        denominator *= powerOfTen(-exponent);
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    const Int128 result = roundedQuotient(numerator, denominator);
    if (!fitsInt64(result))
        throw std::overflow_error("decimal value out of range");
    return Decimal(qint64(result), scale);
}

Decimal Decimal::multipliedBy(const Decimal &factor, int scale) const
{
    // product * 10^scale = units * factor's units * 10^(scale - m_scale - factor.m_scale)
    const int exponent = scale - m_scale - factor.m_scale;
    if (std::abs(exponent) > MaxScale + 1)
        throw std::overflow_error("decimal scale out of range");
    const Int128 product = Int128(m_scaledValue) * factor.m_scaledValue;
    Int128 result = product;
    if (exponent < 0)
        result = roundedQuotient(product, powerOfTen(-exponent));
    else if (fitsInt64(product)) // one that does not fit before it is scaled up, does not after
        result = product * powerOfTen(exponent);
    if (!fitsInt64(result))
        throw std::overflow_error("decimal value out of range");
    return Decimal(qint64(result), scale);
}

double Decimal::toDouble() const
{
    return double(m_scaledValue) / double(powerOfTen(std::clamp(m_scale, 0, MaxScale)));
}

QString Decimal::toString() const
{
    const bool negative = m_scaledValue < 0;
    Int128 magnitude = m_scaledValue;
    if (negative)
        magnitude = -magnitude;
    QString digits;
    do {
        digits.prepend(QChar(u'0' + int(magnitude % 10)));
        magnitude /= 10;
    } while (magnitude > 0);
    if (m_scale > 0) {
        if (digits.size() <= m_scale)
            digits.prepend(QString(m_scale - digits.size() + 1, u'0'));
        digits.insert(digits.size() - m_scale, u'.');
    } else if (m_scale < 0) {
        digits.append(QString(-m_scale, u'0'));
    }
    return negative ? u'-' + digits : digits;
}

std::optional<Decimal> Decimal::fromString(QStringView text)
{
    text = text.trimmed();
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'-' || text.front() == u'+')) {
        negative = text.front() == u'-';
        text = text.mid(1);
    }
    Int128 value = 0;
    int scale = 0;
    bool seenPoint = false;
    bool seenDigit = false;
    for (const QChar character : text) {
        if (character == u'.' && !seenPoint) {
            seenPoint = true;
            continue;
        }
        if (!character.isDigit() || character.unicode() > u'9')
            return std::nullopt;
        value = value * 10 + (character.unicode() - u'0');
        seenDigit = true;
        if (seenPoint)
            ++scale;
        if (!fitsInt64(value) || scale > MaxScale)
            return std::nullopt;
    }
    if (!seenDigit)
        return std::nullopt;
    return Decimal(qint64(negative ? -value : value), scale);
}

bool operator==(const Decimal &left, const Decimal &right)
{
    return (left <=> right) == std::strong_ordering::equal;
}

std::strong_ordering operator<=>(const Decimal &left, const Decimal &right)
{
    const int scale = std::max(left.scale(), right.scale());
    const auto leftValue = exactlyAtScale(left, scale);
    const auto rightValue = exactlyAtScale(right, scale);
    if (leftValue && rightValue)
        return *leftValue <=> *rightValue;
    // Scales too far apart to line up exactly: such numbers differ by far more than a double's
    // rounding, so comparing doubles orders them correctly.
    const double leftDouble = left.toDouble();
    const double rightDouble = right.toDouble();
    if (leftDouble < rightDouble)
        return std::strong_ordering::less;
    return leftDouble > rightDouble ? std::strong_ordering::greater : std::strong_ordering::equal;
}
