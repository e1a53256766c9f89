#include "FloatFormat.h"

#include "DecimalDigits.h"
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

int exactFractionDigits(double magnitude)
{
    int exponent = 0;
    std::frexp(magnitude, &exponent);
    return std::clamp(std::numeric_limits<double>::digits - exponent, 0, maxFractionDigits);
}

// Every digit of the binary double's exact decimal value.
DecimalDigits exactDigits(double value)
{
    const double magnitude = std::fabs(value);
    std::array<char, 1500> buffer {};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                      std::chars_format::fixed, exactFractionDigits(magnitude));
    const std::string text(buffer.data(), result.ptr);
    const std::size_t point = text.find('.');
    if (point == std::string::npos)
        return {value < 0, text, text.size()};
    return {value < 0, text.substr(0, point) + text.substr(point + 1), point};
}

QString format(double value, int decimals, const FormatSettings &settings,
               DecimalDigits::Grouping grouping)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    DecimalDigits number = exactDigits(value);
    number.round(std::clamp(decimals, 0, maxFractionDigits), significantDigits);
    return number.text(grouping, settings);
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
    return format(value, decimals, settings, DecimalDigits::Grouping::None);
}

QString grouped(double value, int decimals, const FormatSettings &settings)
{
    return format(value, decimals, settings, DecimalDigits::Grouping::Thousands);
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
