#include "controls/NumberText.h"

#include <charconv>
#include <cmath>

namespace NumberText {

namespace {

struct DigitsAndSign
{
    QString integerDigits;
    QString fractionDigits;
    bool negative = false;
};

DigitsAndSign splitDigits(QStringView text, QChar decimalSeparator)
{
    DigitsAndSign result;
    bool inFraction = false;
    for (const QChar c : text) {
        if (c.isDigit() && c.unicode() < 128)
            (inFraction ? result.fractionDigits : result.integerDigits).append(c);
        else if (c == decimalSeparator)
            inFraction = true;
    }
    result.negative = text.startsWith(QLatin1Char('-'));
    return result;
}

QString trimmed(QString digits, QLatin1Char zero, bool fromLeft)
{
    while (!digits.isEmpty() && digits.at(fromLeft ? 0 : digits.size() - 1) == zero)
        digits.remove(fromLeft ? 0 : digits.size() - 1, 1);
    return digits;
}

QString groupThousands(const QString &integerDigits, QChar thousandSeparator)
{
    QString grouped;
    for (qsizetype i = 0; i < integerDigits.size(); ++i) {
        if (i > 0 && (integerDigits.size() - i) % 3 == 0)
            grouped.append(thousandSeparator);
        grouped.append(integerDigits.at(i));
    }
    return grouped;
}

constexpr int extraDigits = 25;

// exact: unsigned digits with a "." and more than `decimals` decimals.
QString roundedHalfUp(const QString &exact, int decimals)
{
    const qsizetype pointAt = exact.indexOf(QLatin1Char('.'));
    const bool up = exact.at(pointAt + 1 + decimals) >= QLatin1Char('5');
    QString kept = exact.left(decimals > 0 ? pointAt + 1 + decimals : pointAt);
    for (qsizetype i = kept.size() - 1; up && i >= 0; --i) {
        if (kept.at(i) == QLatin1Char('.'))
            continue;
        if (kept.at(i) != QLatin1Char('9')) {
            kept[i] = QChar(kept.at(i).unicode() + 1);
            return kept;
        }
        kept[i] = QLatin1Char('0');
    }
    return up ? QLatin1Char('1') + kept : kept;
}

} // namespace

long double textToValue(QStringView text, QChar decimalSeparator)
{
    const DigitsAndSign parts = splitDigits(text, decimalSeparator);
    const QByteArray number
            = "0" + parts.integerDigits.toLatin1() + "." + parts.fractionDigits.toLatin1() + "0";
    long double value = 0;
    std::from_chars(number.constData(), number.constData() + number.size(), value);
    return (parts.negative && value != 0) ? -value : value;
}

QString exactText(QStringView text, QChar decimalSeparator)
{
    const DigitsAndSign parts = splitDigits(text, decimalSeparator);
    QString integerPart = trimmed(parts.integerDigits, QLatin1Char('0'), true);
    const QString fractionPart = trimmed(parts.fractionDigits, QLatin1Char('0'), false);
    if (integerPart.isEmpty())
        integerPart = QStringLiteral("0");
    QString result = integerPart;
    if (!fractionPart.isEmpty())
        result += decimalSeparator + fractionPart;
    const bool isZero = integerPart == QLatin1String("0") && fractionPart.isEmpty();
    return (parts.negative && !isZero) ? QLatin1Char('-') + result : result;
}

QString fixedText(long double value, int decimals, QChar decimalSeparator)
{
    // Extra digits first, then rounding half away from zero on the decimal digits.
    char buffer[5200]; // room for the largest long double in fixed notation
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                   std::chars_format::fixed, decimals + extraDigits)
                             .ptr;
    QString text = roundedHalfUp(QString::fromLatin1(buffer, end - buffer), decimals);
    const bool isZero = textToValue(text, QLatin1Char('.')) == 0;
    if (value < 0 && !isZero)
        text.prepend(QLatin1Char('-'));
    text.replace(QLatin1Char('.'), decimalSeparator);
    return text;
}

QString groupedText(long double value, int decimals, QChar decimalSeparator,
                    QChar thousandSeparator)
{
    const QString fixed = fixedText(value, decimals, decimalSeparator);
    const bool negative = fixed.startsWith(QLatin1Char('-'));
    const QString unsignedText = negative ? fixed.mid(1) : fixed;
    const qsizetype separatorAt = unsignedText.indexOf(decimalSeparator);
    const QString integerDigits = separatorAt < 0 ? unsignedText : unsignedText.left(separatorAt);
    const QString rest = separatorAt < 0 ? QString() : unsignedText.mid(separatorAt);
    return (negative ? QStringLiteral("-") : QString())
           + groupThousands(integerDigits, thousandSeparator) + rest;
}

QString generalText(double value, QChar decimalSeparator)
{
    if (value == 0 || !std::isfinite(value))
        return QStringLiteral("0");
    // 15 significant digits as d.dddddddddddddde±x, then placed by the exponent.
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                   std::chars_format::scientific, 14)
                             .ptr;
    const QString scientific = QString::fromLatin1(buffer, end - buffer);
    const qsizetype exponentAt = scientific.indexOf(QLatin1Char('e'));
    const QString digits = scientific.left(exponentAt).remove(QLatin1Char('.'));
    const int exponent = scientific.mid(exponentAt + 1).toInt();
    QString integerPart;
    QString fractionPart;
    if (exponent >= 0) {
        integerPart = digits.left(exponent + 1).leftJustified(exponent + 1, QLatin1Char('0'));
        fractionPart = digits.mid(exponent + 1);
    } else {
        integerPart = QStringLiteral("0");
        fractionPart = QString(-exponent - 1, QLatin1Char('0')) + digits;
    }
    fractionPart = trimmed(fractionPart, QLatin1Char('0'), false);
    QString result
            = fractionPart.isEmpty() ? integerPart : integerPart + decimalSeparator + fractionPart;
    return value < 0 ? QLatin1Char('-') + result : result;
}

} // namespace NumberText
