#pragma once

// The kinds of value a dataset field holds. FixedChar is a string padded with blanks to its
// size; Memo is text of any length; Blob is raw bytes.
enum class FieldType {
    String,
    FixedChar,
    SmallInt,
    Integer,
    LargeInt,
    Float,
    Decimal,
    Date,
    Time,
    DateTime,
    Boolean,
    Memo,
    Blob
};

// Where a field's value comes from: stored in the row, computed by the dataset's calculation
// hook, or looked up in another dataset.
enum class FieldKind { Data, Calculated, Lookup };
