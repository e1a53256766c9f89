#include "FloatFormat.h"

#include "Delphi.h"
#include "FormatSettings.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

constexpr int significantDigits = 18;
// A double's exact decimal expansion never has more fractional digits than this.
constexpr int maxFractionDigits = 1074;

enum class Grouping { None, Thousands };

// The digits of |value| without the point; pointPosition digits come before it.
struct DecimalDigits
{
    std::string digits;
    std::size_t pointPosition = 0;
};

int exactFractionDigits(double magnitude)
{
    int exponent = 0;
    std::frexp(magnitude, &exponent);
    return std::clamp(std::numeric_limits<double>::digits - exponent, 0, maxFractionDigits);
}

DecimalDigits exactDigits(double magnitude)
{
    std::array<char, 1500> buffer {};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                      std::chars_format::fixed, exactFractionDigits(magnitude));
    const std::string text(buffer.data(), result.ptr);
    const std::size_t point = text.find('.');
    if (point == std::string::npos)
        return {text, text.size()};
    return {text.substr(0, point) + text.substr(point + 1), point};
}

// Adds one unit in the last place; a carry out of the first digit lengthens the number.
void incrementLastDigit(DecimalDigits &number)
{
    for (auto digit = number.digits.rbegin(); digit != number.digits.rend(); ++digit) {
        if (*digit != '9') {
            ++*digit;
            return;
        }
        *digit = '0';
    }
    number.digits.insert(number.digits.begin(), '1');
    ++number.pointPosition;
}

// Keeps `decimals` fractional digits but no more than 18 significant ones, rounding half away
// from zero: the first dropped digit of the exact expansion decides.
void roundDigits(DecimalDigits &number, int decimals)
{
    const std::size_t wanted = number.pointPosition + decimals;
    std::size_t keep = wanted;
    const std::size_t firstSignificant = number.digits.find_first_not_of('0');
    if (firstSignificant != std::string::npos)
        keep = std::min(keep, firstSignificant + significantDigits);
    if (keep < number.digits.size()) {
        const bool roundUp = number.digits[keep] >= '5';
        number.digits.resize(keep);
        if (roundUp)
            incrementLastDigit(number);
    }
    number.digits.resize(number.pointPosition + decimals, '0');
}

QString integerPart(const DecimalDigits &number, Grouping grouping, QChar separator)
{
    const std::string digits = number.digits.substr(0, number.pointPosition);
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

QString format(double value, int decimals, const FormatSettings &settings, Grouping grouping)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    decimals = std::clamp(decimals, 0, maxFractionDigits);
    DecimalDigits number = exactDigits(std::fabs(value));
    roundDigits(number, decimals);
    const bool isZero = number.digits.find_first_not_of('0') == std::string::npos;
    QString text = (value < 0 && !isZero) ? QStringLiteral("-") : QString();
    text += integerPart(number, grouping, settings.thousandSeparator);
    if (decimals > 0) {
        text += settings.decimalSeparator;
        text += QString::fromLatin1(number.digits.substr(number.pointPosition));
    }
    return text;
}

// Sign, digits and one point only: from_chars alone would also take "inf" and "nan".
bool hasOnlyNumberCharacters(const std::string &text)
{
    return text.find_first_not_of("+-.0123456789") == std::string::npos
           && text.find_first_of("0123456789") != std::string::npos;
}

} // namespace

namespace FloatFormat {

QString fixed(double value, int decimals, const FormatSettings &settings)
{
    return format(value, decimals, settings, Grouping::None);
}

QString grouped(double value, int decimals, const FormatSettings &settings)
{
    return format(value, decimals, settings, Grouping::Thousands);
}

std::optional<double> parse(QStringView text, const FormatSettings &settings)
{
    QString normalized = Delphi::Trim(text.toString());
    if (settings.decimalSeparator != u'.' && normalized.contains(u'.'))
        return std::nullopt;
    normalized.replace(settings.decimalSeparator, u'.');
    std::string ascii = normalized.toStdString();
    if (!hasOnlyNumberCharacters(ascii))
        return std::nullopt;
    if (ascii.starts_with('+'))
        ascii.erase(0, 1);
    double value = 0;
    const char *end = ascii.data() + ascii.size();
    const auto result = std::from_chars(ascii.data(), end, value, std::chars_format::fixed);
    if (result.ec != std::errc() || result.ptr != end)
        return std::nullopt;
    return value;
}

} // namespace FloatFormat
