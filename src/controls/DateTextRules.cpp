#include "controls/DateTextRules.h"

#include <QStringList>

namespace {

// Month lengths, two digits per month, January first.
const QString monthLengths = QStringLiteral("312831303130313130313031");

QString lastTwo(const QString &field)
{
    return (QStringLiteral("00") + field).right(2);
}

int pieceAsNumber(const QString &text, int position, int length)
{
    QString piece = text.mid(position, length);
    piece.remove(QLatin1Char(' '));
    bool ok = false;
    const int value = piece.toInt(&ok);
    return ok ? value : 0;
}

} // namespace

QDate DateTextRules::today() const
{
    return clock ? clock() : QDate::currentDate();
}

QString DateTextRules::dateFormatText() const
{
    const QString yearFormat = century ? QStringLiteral("yyyy") : QStringLiteral("yy");
    return QStringLiteral("dd") + separator + QStringLiteral("MM") + separator + yearFormat;
}

QString DateTextRules::maskText() const
{
    // Every digit is optional so that a partial date can be typed and completed on leaving.
    const QString year = century ? QStringLiteral("0000") : QStringLiteral("00");
    return QStringLiteral("00") + separator + QStringLiteral("00") + separator + year
           + QLatin1Char(';') + baseChar;
}

QString DateTextRules::dateToText(const QDate &date) const
{
    if (date.isNull()) {
        const QString year = century ? QStringLiteral("0000") : QStringLiteral("00");
        return QStringLiteral("00") + separator + QStringLiteral("00") + separator + year;
    }
    return date.toString(dateFormatText());
}

QString DateTextRules::normalizeDateText(const QString &text) const
{
    QString kept;
    for (const QChar c : text) {
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == separator)
            kept.append(c);
    }
    kept.append(separator);
    kept.append(separator);
    const QStringList fields = kept.split(separator);
    return lastTwo(fields.at(0)) + separator + lastTwo(fields.at(1)) + separator
           + completeYear(fields.at(2));
}

QString DateTextRules::completeYear(const QString &yearField) const
{
    if (yearField.isEmpty())
        return QStringLiteral("0000");
    if (yearField.size() >= 4)
        return yearField;
    int referenceYear = today().year();
    if (overCentury != 0 && yearField.size() < 3 && yearField.toInt() > overCentury)
        referenceYear -= 100;
    const QString reference = QString::number(referenceYear).rightJustified(4, QLatin1Char('0'));
    return reference.left(4 - yearField.size()) + yearField;
}

bool DateTextRules::isEmptyDateText(const QString &text)
{
    for (const QChar c : text) {
        if (c >= QLatin1Char('1') && c <= QLatin1Char('9'))
            return false;
    }
    return true;
}

DateTextRules::DateParts DateTextRules::decodeDateText(const QString &text) const
{
    DateParts parts;
    parts.day = pieceAsNumber(text, 0, 2);
    parts.month = pieceAsNumber(text, 3, 2);
    parts.year = pieceAsNumber(text, 6, 4);
    if (text.size() == 8)
        parts.year += today().year() / 100 * 100;
    return parts;
}

int DateTextRules::daysOfMonth(int month, int year)
{
    if (month == 2 && QDate::isLeapYear(year))
        return 29;
    return monthLengths.mid(2 * month - 2, 2).toInt();
}

bool DateTextRules::isValidDateText(const QString &text) const
{
    const DateParts parts = decodeDateText(text);
    return parts.day != 0 && parts.month >= 1 && parts.month <= 12
           && parts.day <= daysOfMonth(parts.month, parts.year) && parts.year != 0;
}

QDate DateTextRules::textToDate(const QString &text) const
{
    if (isEmptyDateText(text) || !isValidDateText(text))
        return {};
    const DateParts parts = decodeDateText(text);
    return QDate(parts.year, parts.month, parts.day);
}

QString DateTextRules::completeDateText(const QString &text) const
{
    DateParts parts = decodeDateText(text);
    const QDate now = today();
    if (parts.year == 0)
        parts.year = now.year();
    if (parts.month == 0)
        parts.month = now.month();
    else if (parts.month > 12)
        parts.month = 12;
    const int length = daysOfMonth(parts.month, parts.year);
    if (parts.day == 0)
        parts.day = now.day();
    parts.day = qMin(parts.day, length);
    return dateToText(QDate(parts.year, parts.month, parts.day));
}

bool DateTextRules::isTypable(QChar c) const
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == separator
           || c == QLatin1Char('.');
}

std::optional<QString> DateTextRules::pastedText(const QString &text) const
{
    QString typed = text.trimmed();
    for (QChar &c : typed) {
        if (!isTypable(c))
            return std::nullopt;
        if (c == QLatin1Char('.'))
            c = separator;
    }
    return typed;
}
