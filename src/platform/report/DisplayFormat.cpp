#include "platform/report/DisplayFormat.h"

#include "platform/text/DecimalFormat.h"
#include "platform/text/FloatFormat.h"
#include "platform/text/FormatSettings.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <optional>

namespace {

struct NumberPattern
{
    QString prefix;
    QString suffix;
    int decimals = 0;
    bool grouped = false;
    bool hasDigits = true;
};

// One section of a format such as "#,0.00": the characters before the first and after the
// last digit placeholder are copied, "," among the integer placeholders asks for thousands
// separators, the placeholders after "." give the decimals.
NumberPattern parseSection(const QString &section)
{
    static const QRegularExpression placeholder(QStringLiteral("[#0]"));
    const qsizetype first = section.indexOf(placeholder);
    const qsizetype last = section.lastIndexOf(placeholder);
    if (first < 0)
        return {section, QString(), 0, false, false};
    const QString digits = section.mid(first, last - first + 1);
    const qsizetype point = digits.indexOf(u'.');
    const int decimals = point < 0 ? 0 : int(digits.size() - point - 1);
    const bool grouped = digits.left(point < 0 ? digits.size() : point).contains(u',');
    return {section.left(first), section.mid(last + 1), decimals, grouped, true};
}

QString digitsText(double value, const NumberPattern &pattern)
{
    const FormatSettings &settings = FormatSettings::brazilian();
    return pattern.grouped ? FloatFormat::grouped(value, pattern.decimals, settings)
                           : FloatFormat::fixed(value, pattern.decimals, settings);
}

QString digitsText(const Decimal &value, const NumberPattern &pattern)
{
    const FormatSettings &settings = FormatSettings::brazilian();
    return pattern.grouped ? DecimalFormat::grouped(value.scaledValue(), value.scale(),
                                                    pattern.decimals, settings)
                           : DecimalFormat::fixed(value.scaledValue(), value.scale(),
                                                  pattern.decimals, settings);
}

bool isNegative(double value)
{
    return value < 0;
}

bool isNegative(const Decimal &value)
{
    return value.scaledValue() < 0;
}

enum class Sign { Shown, Dropped };

template<typename Number>
QString formatWith(const Number &value, const NumberPattern &pattern, Sign sign)
{
    if (!pattern.hasDigits)
        return pattern.prefix;
    QString digits = digitsText(value, pattern);
    if (sign == Sign::Dropped && digits.startsWith(u'-'))
        digits.remove(0, 1);
    return pattern.prefix + digits + pattern.suffix;
}

// Sections "positive;negative;zero" of a format.
struct FormatSections
{
    NumberPattern positive;
    std::optional<NumberPattern> negative;
    std::optional<NumberPattern> zero;
};

FormatSections parseFormat(const QString &format)
{
    const QStringList sections = format.split(u';');
    FormatSections parsed {parseSection(sections.at(0)), std::nullopt, std::nullopt};
    if (sections.size() > 1)
        parsed.negative = parseSection(sections.at(1));
    if (sections.size() > 2)
        parsed.zero = parseSection(sections.at(2));
    return parsed;
}

// A report prints thousands of values through a handful of formats: each is read once per
// thread. The reference holds until the next format is read.
const FormatSections &sectionsOf(const QString &format)
{
    thread_local QHash<QString, FormatSections> known;
    auto found = known.constFind(format);
    if (found == known.cend())
        found = known.insert(format, parseFormat(format));
    return *found;
}

bool showsNonZeroDigit(QStringView text)
{
    return std::any_of(text.begin(), text.end(),
                       [](QChar character) { return character >= u'1' && character <= u'9'; });
}

// A negative value that does not round to zero prints its magnitude through the negative
// section, a zero through the zero section when there is one.
template<typename Number>
QString formatNumber(const Number &value, const QString &format)
{
    const FormatSections &sections = sectionsOf(format);
    const QString magnitude = formatWith(value, sections.positive, Sign::Dropped);
    if (!showsNonZeroDigit(magnitude)) {
        return sections.zero ? formatWith(Number {}, *sections.zero, Sign::Shown)
                             : formatWith(Number {}, sections.positive, Sign::Shown);
    }
    if (!isNegative(value))
        return magnitude;
    if (sections.negative)
        return formatWith(value, *sections.negative, Sign::Dropped);
    return formatWith(value, sections.positive, Sign::Shown);
}

// The plain text of an exact number without a display format: "12.5", "-0.05", "7".
QString plainText(const Decimal &value)
{
    QString text = value.toString();
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    return text;
}

} // namespace

QString DisplayFormat::text(const QVariant &value, const QString &displayFormat)
{
    if (value.isNull())
        return {};
    if (const std::optional<Decimal> exact = exactNumber(value))
        return displayFormat.isEmpty() ? plainText(*exact) : number(*exact, displayFormat);
    if (isNumber(value) && !displayFormat.isEmpty())
        return number(value.toDouble(), displayFormat);
    const QString &dateFormat = FormatSettings::brazilian().shortDateFormat;
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(dateFormat);
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().toString(dateFormat + QStringLiteral(" hh:mm:ss"));
    return value.toString();
}

bool DisplayFormat::isNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return exactNumber(value).has_value();
    }
}

QString DisplayFormat::number(double value, const QString &displayFormat)
{
    return formatNumber(value, displayFormat);
}

QString DisplayFormat::number(const Decimal &value, const QString &displayFormat)
{
    return formatNumber(value, displayFormat);
}

std::optional<Decimal> DisplayFormat::exactNumber(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<Decimal>())
        return value.value<Decimal>();
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return Decimal(value.toLongLong(), 0);
    default:
        return std::nullopt;
    }
}

double DisplayFormat::toDouble(const QVariant &value)
{
    const std::optional<Decimal> exact = exactNumber(value);
    return exact ? exact->toDouble() : value.toDouble();
}

std::optional<Decimal> DisplayFormat::printedNumber(const QVariant &value,
                                                    const QString &displayFormat)
{
    if (displayFormat.isEmpty() || !isNumber(value))
        return std::nullopt;
    const NumberPattern &pattern = sectionsOf(displayFormat).positive;
    if (!pattern.hasDigits)
        return std::nullopt;
    if (const std::optional<Decimal> exact = exactNumber(value))
        return exact->rescaled(pattern.decimals);
    QString digits
            = FloatFormat::fixed(value.toDouble(), pattern.decimals, FormatSettings::brazilian());
    return Decimal::fromString(digits.replace(FormatSettings::brazilian().decimalSeparator, u'.'));
}
