#include "platform/report/DisplayFormat.h"

#include "platform/text/FloatFormat.h"
#include "platform/text/FormatSettings.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>

#include <cmath>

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

QString formatWith(double value, const NumberPattern &pattern)
{
    if (!pattern.hasDigits)
        return pattern.prefix;
    const FormatSettings &settings = FormatSettings::brazilian();
    const QString digits = pattern.grouped ? FloatFormat::grouped(value, pattern.decimals, settings)
                                           : FloatFormat::fixed(value, pattern.decimals, settings);
    return pattern.prefix + digits + pattern.suffix;
}

// Sections "positive;negative;zero": a negative value that does not round to zero prints its
// magnitude through the negative section, a zero through the zero section when there is one.
QString formatNumber(double value, const QString &format)
{
    const QStringList sections = format.split(u';');
    const NumberPattern positive = parseSection(sections.at(0));
    static const QRegularExpression nonZeroDigit(QStringLiteral("[1-9]"));
    const bool roundsToZero = !formatWith(std::fabs(value), positive).contains(nonZeroDigit);
    if (roundsToZero && sections.size() > 2)
        return formatWith(0, parseSection(sections.at(2)));
    if (value < 0 && !roundsToZero && sections.size() > 1)
        return formatWith(std::fabs(value), parseSection(sections.at(1)));
    return formatWith(roundsToZero ? 0 : value, positive);
}

} // namespace

QString DisplayFormat::text(const QVariant &value, const QString &displayFormat)
{
    if (value.isNull())
        return {};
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
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

QString DisplayFormat::number(double value, const QString &displayFormat)
{
    return formatNumber(value, displayFormat);
}
