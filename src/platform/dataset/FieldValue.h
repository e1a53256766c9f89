#pragma once

#include "platform/dataset/FieldType.h"
#include "platform/db/Value.h"

#include <QString>

// How a field of a given type holds, shows and reads its value. Stored values are normalised
// to one Value kind per field type: Int64 for the integer types and Boolean (0 or 1), Decimal
// with the field's scale, Double, QDate, QTime, QDateTime (wall clock, Qt::UTC), QString for
// strings and memos, QByteArray for blobs. Texts use the pt-BR forms of the screens: decimal
// comma, dd/mm/yyyy dates, "True"/"False".
class FieldValue
{
public:
    // The value converted to the field's kind; a text is read as the field's type reads it.
    static Value normalised(FieldType type, int size, int scale, const Value &value,
                            const QString &fieldName);
    static QString toText(FieldType type, const Value &value);
    // Throws ConversionError when the text does not read as the type.
    static Value fromText(FieldType type, int scale, const QString &text);
    // Orders two values of one field; nulls first.
    static int compare(const Value &left, const Value &right, bool ignoreCase = false);
};
