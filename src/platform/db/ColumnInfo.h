#pragma once

#include <QString>

enum class ColumnType {
    SmallInt,
    Integer,
    BigInt,
    Numeric, // NUMERIC or DECIMAL: values are Decimal with `scale` decimals
    Float,
    Double,
    Date,
    Time,
    Timestamp,
    Char,
    VarChar,
    Blob,
    TextBlob,
    Boolean,
};

// What a statement tells about one of its result columns.
struct ColumnInfo
{
    QString name; // the column's name in the result (its alias when it has one)
    QString field; // the column of the table or view it reads, empty for an expression
    QString relation; // the table, view or selectable procedure it reads, empty for an expression
    ColumnType type = ColumnType::VarChar;
    int size = 0; // characters for text, bytes otherwise
    int scale = 0; // decimals of a NUMERIC or DECIMAL
    bool nullable = true;
    bool fromTable = false; // a column of a table or view, which INSERT/UPDATE/DELETE can name

    bool isTableColumn() const { return fromTable; }
};
