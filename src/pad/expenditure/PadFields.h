#pragma once

#include "platform/db/Decimal.h"

#include <QString>

// Field rules shared by the PAD writers: amounts, signs, histories and the resource code.
class PadFields
{
public:
    // The absolute value in whole cents, 13 digits zero-padded on the left.
    static QString amount(const Decimal &value);
    // "-" below zero, else "+".
    static QString sign(const Decimal &value);
    // The free text without line breaks, cleaned, cut to 400 characters and padded to 400;
    // "NADA INFORMADO" when nothing is left.
    static QString history(const QString &text);
    // "V": the third character of the resource group followed by the resource code; any other
    // setting: the source code. Four digits.
    static QString resource(const QString &vSIAPC, const QString &vinGrupo,
                            const QString &vinCodigo, const QString &fonte);
    // The same code before it is formatted to four digits, for a writer that reports a code
    // that does not fit.
    static QString resourceCode(const QString &vSIAPC, const QString &vinGrupo,
                                const QString &vinCodigo, const QString &fonte);
    static constexpr int resourceWidth = 4;
};
