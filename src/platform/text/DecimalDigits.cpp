#include "DecimalDigits.h"

#include "FormatSettings.h"

#include <algorithm>
#include <utility>

DecimalDigits::DecimalDigits(bool negative, std::string digits, std::size_t pointPosition)
    : m_negative(negative)
    , m_digits(std::move(digits))
    , m_pointPosition(pointPosition)
{ }

DecimalDigits DecimalDigits::fromScaled(qint64 scaledValue, int scale)
{
    // Unsigned negation keeps the magnitude of the most negative value.
    const quint64 magnitude = scaledValue < 0 ? 0 - quint64(scaledValue) : quint64(scaledValue);
    std::string digits = std::to_string(magnitude);
    if (scale < 0)
        return {scaledValue < 0, digits + std::string(-scale, '0'),
                digits.size() + std::size_t(-scale)};
    if (digits.size() <= std::size_t(scale))
        digits.insert(0, scale + 1 - digits.size(), '0');
    return {scaledValue < 0, digits, digits.size() - scale};
}

void DecimalDigits::round(int decimals, int significantDigits)
{
    decimals = std::max(decimals, 0);
    std::size_t keep = m_pointPosition + decimals;
    const std::size_t firstSignificant = m_digits.find_first_not_of('0');
    if (significantDigits != noSignificantLimit && firstSignificant != std::string::npos)
        keep = std::min(keep, firstSignificant + significantDigits);
    if (keep < m_digits.size()) {
        const bool roundUp = m_digits[keep] >= '5';
        m_digits.resize(keep);
        if (roundUp)
            incrementLastDigit();
    }
    m_digits.resize(m_pointPosition + decimals, '0');
}

QString DecimalDigits::text(Grouping grouping, const FormatSettings &settings) const
{
    QString text = (m_negative && !isZero()) ? QStringLiteral("-") : QString();
    text += integerPart(grouping, settings.thousandSeparator);
    if (m_digits.size() > m_pointPosition) {
        text += settings.decimalSeparator;
        text += QString::fromLatin1(m_digits.substr(m_pointPosition));
    }
    return text;
}

// Adds one unit in the last place; a carry out of the first digit lengthens the number.
void DecimalDigits::incrementLastDigit()
{
    for (auto digit = m_digits.rbegin(); digit != m_digits.rend(); ++digit) {
        if (*digit != '9') {
            ++*digit;
            return;
        }
        *digit = '0';
    }
    m_digits.insert(m_digits.begin(), '1');
    ++m_pointPosition;
}

bool DecimalDigits::isZero() const
{
    return m_digits.find_first_not_of('0') == std::string::npos;
}

QString DecimalDigits::integerPart(Grouping grouping, QChar separator) const
{
    const std::string digits = m_digits.substr(0, m_pointPosition);
    if (digits.empty())
        return QStringLiteral("0");
    const std::size_t first = std::min(digits.find_first_not_of('0'), digits.size() - 1);
    QString text;
    for (std::size_t i = first; i < digits.size(); ++i) {
        const std::size_t remaining = digits.size() - i;
        if (grouping == Grouping::Thousands && i > first && remaining % 3 == 0)
            text += separator;
        text += QChar(digits[i]);
    }
    return text;
}
