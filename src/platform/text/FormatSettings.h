#pragma once

#include <QChar>
#include <QString>

// Separators and date format used to turn numbers and dates into text and back. The system
// always works with the Brazilian settings, never with the process locale.
struct FormatSettings
{
    QChar decimalSeparator;
    QChar thousandSeparator;
    QChar dateSeparator;
    QString shortDateFormat; // a QDate::toString() format

    // Decimal ",", thousands ".", dates dd/mm/yyyy.
    static const FormatSettings &brazilian();
};
