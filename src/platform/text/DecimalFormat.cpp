#include "DecimalFormat.h"

#include "DecimalDigits.h"

namespace {

QString format(qint64 scaledValue, int scale, int decimals, const FormatSettings &settings,
               DecimalDigits::Grouping grouping)
{
    DecimalDigits number = DecimalDigits::fromScaled(scaledValue, scale);
    number.round(decimals);
    return number.text(grouping, settings);
}

} // namespace

namespace DecimalFormat {

QString fixed(qint64 scaledValue, int scale, int decimals, const FormatSettings &settings)
{
    return format(scaledValue, scale, decimals, settings, DecimalDigits::Grouping::None);
}

QString grouped(qint64 scaledValue, int scale, int decimals, const FormatSettings &settings)
{
    return format(scaledValue, scale, decimals, settings, DecimalDigits::Grouping::Thousands);
}

} // namespace DecimalFormat
