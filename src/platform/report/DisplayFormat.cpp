#include "platform/report/DisplayFormat.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>

#include <cmath>

namespace {

// Interim "#,0.00;-#,0.00" formatter (sections for positive;negative;zero, "," asks for
// thousands separators, the zeros after "." give the decimals, other characters are copied),
// rounding half away from zero, "." between thousands and "," before the decimals.
// To be replaced by the shared FormatFloat of platform/text.
// The value with the given decimals, rounded half away from zero on its decimal text (2.675
// is stored as 2.67499..., printed with 9 decimals it is 2.675000000 and rounds to 2.68).
QString roundedDigits(double absoluteValue, int decimals)
{
    const QString exact = QString::number(absoluteValue, 'f', 9);
    const qsizetype point = exact.indexOf(u'.');
    double truncated = exact.left(point + 1 + decimals).toDouble();
    if (exact.at(point + 1 + decimals) >= u'5')
        truncated += std::pow(10.0, -decimals);
    return QString::number(truncated, 'f', decimals);
}

QString formatWithSection(double value, const QString &section)
{
    const qsizetype firstDigit = section.indexOf(QRegularExpression(QStringLiteral("[#0]")));
    const qsizetype lastDigit = section.lastIndexOf(QRegularExpression(QStringLiteral("[#0]")));
    if (firstDigit < 0)
        return section;
    const QString pattern = section.mid(firstDigit, lastDigit - firstDigit + 1);
    const qsizetype point = pattern.indexOf(u'.');
    const int decimals = point < 0 ? 0 : std::min(int(pattern.size() - point - 1), 8);
    QString digits = roundedDigits(std::fabs(value), decimals);
    QString integerPart = digits.section(u'.', 0, 0);
    const QString fraction = decimals > 0 ? digits.section(u'.', 1, 1) : QString();
    if (pattern.left(point < 0 ? pattern.size() : point).contains(u',')) {
        for (qsizetype i = integerPart.size() - 3; i > 0; i -= 3)
            integerPart.insert(i, u'.');
    }
    QString body = integerPart + (decimals > 0 ? u',' + fraction : QString());
    return section.left(firstDigit) + body + section.mid(lastDigit + 1);
}

QString formatNumber(double value, const QString &format)
{
    const QStringList sections = format.split(u';');
    if (value < 0 && sections.size() > 1)
        return formatWithSection(value, sections.at(1));
    if (value == 0 && sections.size() > 2)
        return formatWithSection(value, sections.at(2));
    const QString text = formatWithSection(value, sections.at(0));
    const bool showsMinus = value < 0 && text.contains(QRegularExpression(QStringLiteral("[1-9]")));
    return showsMinus ? u'-' + text : text;
}

} // namespace

QString DisplayFormat::text(const QVariant &value, const QString &displayFormat)
{
    if (value.isNull())
        return {};
    if (isNumber(value) && !displayFormat.isEmpty())
        return number(value.toDouble(), displayFormat);
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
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
