#pragma once

#include <QChar>
#include <QDate>
#include <QString>

#include <functional>
#include <optional>

// The text rules of the date edit: formatting, the input mask, normalising what the user typed,
// validating and completing partial dates. A null QDate is the empty date. "Today" comes from a
// replaceable clock so that completion can be checked against a fixed day.
class DateTextRules
{
public:
    struct DateParts
    {
        int day = 0;
        int month = 0;
        int year = 0;
    };

    bool century = true;
    int overCentury = 0; // two-digit-year pivot; 0 = off
    QChar separator = QLatin1Char('/');
    QChar baseChar = QLatin1Char('_');
    std::function<QDate()> clock;

    QDate today() const;
    QString dateFormatText() const;
    QString maskText() const;
    QString dateToText(const QDate &date) const;
    QString normalizeDateText(const QString &text) const;
    static bool isEmptyDateText(const QString &text);
    DateParts decodeDateText(const QString &text) const;
    static int daysOfMonth(int month, int year);
    bool isValidDateText(const QString &text) const;
    QDate textToDate(const QString &text) const;
    QString completeDateText(const QString &text) const;
    // A character the edit takes from the keyboard: a digit, the separator or "." (which types
    // the separator).
    bool isTypable(QChar c) const;
    // A pasted text as the edit takes it, "." turned into the separator and the blanks around
    // it dropped; none when a character of it could not be typed.
    std::optional<QString> pastedText(const QString &text) const;

private:
    QString completeYear(const QString &yearField) const;
};
