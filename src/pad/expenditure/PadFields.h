#pragma once

#include "platform/db/Decimal.h"

#include <QString>
#include <QStringView>

class ClientDataSet;

// Field rules shared by the PAD writers: amounts, signs, histories, the resource code and the
// entity filter under a query's own alias.
class PadFields
{
public:
    // A column of the dataset's current record as text; "" for null.
    static QString columnText(const ClientDataSet &row, QStringView name);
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
    // The entity filter with every "TABEMPRESA" replaced by the alias of the table that holds
    // the entity code in the query.
    static QString entityFilter(const QString &filter, const QString &alias);
};
