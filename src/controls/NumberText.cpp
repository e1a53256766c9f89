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
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            (inFraction ? result.fractionDigits : result.integerDigits).append(c);
        else if (c == decimalSeparator)
            inFraction = true;
    }
    result.negative = text.startsWith(QLatin1Char('-'));
    return result;
}

QString trimmedZeros(QString digits, bool fromLeft)
{
    while (!digits.isEmpty() && digits.at(fromLeft ? 0 : digits.size() - 1) == QLatin1Char('0'))
        digits.remove(fromLeft ? 0 : digits.size() - 1, 1);
    return digits;
}

bool isZero(const QString &digits)
{
    return trimmedZeros(digits, true).isEmpty();
}

// Adds one unit in the last place of a digit string; "999" becomes "1000".
QString incremented(QString digits)
{
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits.at(i) != QLatin1Char('9')) {
            digits[i] = QChar(digits.at(i).unicode() + 1);
            return digits;
        }
        digits[i] = QLatin1Char('0');
    }
    return QLatin1Char('1') + digits;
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

} // namespace

double textToValue(QStringView text, QChar decimalSeparator)
{
    const DigitsAndSign parts = splitDigits(text, decimalSeparator);
    const QByteArray number
            = "0" + parts.integerDigits.toLatin1() + "." + parts.fractionDigits.toLatin1() + "0";
    double value = 0;
    std::from_chars(number.constData(), number.constData() + number.size(), value);
    return (parts.negative && value != 0) ? -value : value;
}

QString exactText(QStringView text, QChar decimalSeparator)
{
    const DigitsAndSign parts = splitDigits(text, decimalSeparator);
    QString integerPart = trimmedZeros(parts.integerDigits, true);
    const QString fractionPart = trimmedZeros(parts.fractionDigits, false);
    if (integerPart.isEmpty())
        integerPart = QStringLiteral("0");
    QString result = integerPart;
    if (!fractionPart.isEmpty())
        result += decimalSeparator + fractionPart;
    const bool zero = integerPart == QLatin1String("0") && fractionPart.isEmpty();
    return (parts.negative && !zero) ? QLatin1Char('-') + result : result;
}

QString roundedText(QStringView text, int decimals, QChar decimalSeparator)
{
    const DigitsAndSign parts = splitDigits(text, decimalSeparator);
    const QString fraction = parts.fractionDigits.leftJustified(decimals + 1, QLatin1Char('0'));
    QString digits = parts.integerDigits + fraction.left(decimals);
    if (fraction.at(decimals) >= QLatin1Char('5'))
        digits = incremented(digits);
    digits = digits.rightJustified(decimals + 1, QLatin1Char('0'));
    const qsizetype integerLength = digits.size() - decimals;
    QString integerPart = trimmedZeros(digits.left(integerLength), true);
    if (integerPart.isEmpty())
        integerPart = QStringLiteral("0");
    QString result = integerPart;
    if (decimals > 0)
        result += decimalSeparator + digits.mid(integerLength);
    return (parts.negative && !isZero(digits)) ? QLatin1Char('-') + result : result;
}

QString withThousands(const QString &plain, QChar decimalSeparator, QChar thousandSeparator)
{
    const bool negative = plain.startsWith(QLatin1Char('-'));
    const QString unsignedText = negative ? plain.mid(1) : plain;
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
    fractionPart = trimmedZeros(fractionPart, false);
    const QString result
            = fractionPart.isEmpty() ? integerPart : integerPart + decimalSeparator + fractionPart;
    return value < 0 ? QLatin1Char('-') + result : result;
}

} // namespace NumberText
