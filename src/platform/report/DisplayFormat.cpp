#include "platform/report/DisplayFormat.h"

#include "platform/text/DecimalFormat.h"
#include "platform/text/FloatFormat.h"
#include "platform/text/FormatSettings.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>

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

// Sections "positive;negative;zero": a negative value that does not round to zero prints its
// magnitude through the negative section, a zero through the zero section when there is one.
template<typename Number>
QString formatNumber(const Number &value, const QString &format)
{
    const QStringList sections = format.split(u';');
    const NumberPattern positive = parseSection(sections.at(0));
    static const QRegularExpression nonZeroDigit(QStringLiteral("[1-9]"));
    const bool roundsToZero = !formatWith(value, positive, Sign::Dropped).contains(nonZeroDigit);
    if (roundsToZero && sections.size() > 2)
        return formatWith(Number {}, parseSection(sections.at(2)), Sign::Shown);
    if (isNegative(value) && !roundsToZero && sections.size() > 1)
        return formatWith(value, parseSection(sections.at(1)), Sign::Dropped);
    return formatWith(roundsToZero ? Number {} : value, positive, Sign::Shown);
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
