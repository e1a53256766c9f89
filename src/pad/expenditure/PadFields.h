#pragma once

#include "platform/db/Decimal.h"

#include <QDate>
#include <QString>
#include <QStringView>

// Field rules shared by the PAD writers: amounts, signs, histories and the resource code.
class PadFields
{
public:
    // The absolute value in whole cents, 13 digits zero-padded on the left.
    static QString amount(const Decimal &value);
    // The same in width digits; a longer value keeps its last digits.
    static QString amount(const Decimal &value, int width);
    // The same appended to line; returns how many digits the whole cents have (more than width:
    // the field kept the last ones).
    static qsizetype appendAmount(QString &line, const Decimal &value, int width);
    // "-" below zero, else "+".
    static QString sign(const Decimal &value);
    static constexpr int historyWidth = 400;

    // The free text without control characters, cleaned, cut to 400 characters and padded to 400;
    // "NADA INFORMADO" when nothing is left: historyField(cleanedHistory(text)).
    static QString history(const QString &text);
    // The free text without control characters, cleaned.
    static QString cleanedHistory(const QString &text);
    // The cleaned text cut to 400 characters and padded to 400; "NADA INFORMADO" when empty.
    static QString historyField(const QString &cleaned);
    static void appendHistoryField(QString &line, QStringView cleaned);
    // "V": the third character of the resource group followed by the resource code; any other
    // setting: the source code. Four digits.
    static QString resource(const QString &vSIAPC, const QString &vinGrupo,
                            const QString &vinCodigo, const QString &fonte);
    // The same code before it is formatted to four digits, for a writer that reports a code
    // that does not fit.
    static QString resourceCode(const QString &vSIAPC, const QString &vinGrupo,
                                const QString &vinCodigo, const QString &fonte);
    static constexpr int resourceWidth = 4;

    // The expenditure element field of EMPENHO and RUBRICA: "0" and the digits of the element
    // code (category, group, modality, element, breakdown, sub-breakdown), zero-padded on the
    // left to 15. A code of more than 14 digits keeps its first 14, so that a long
    // sub-breakdown loses its tail and never the element it belongs to.
    static QString element(const QString &code);
    // False when the code has more digits than the field keeps.
    static bool elementFits(const QString &code);
    // The element field appended to line; returns how many digits the code has (more than
    // elementDigits: the field kept the first ones).
    static qsizetype appendElement(QString &line, QStringView code);
    static constexpr int elementDigits = 14;
};
