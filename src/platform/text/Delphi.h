#pragma once

#include <QString>

// String helpers with the semantics of the platform the system's texts were defined on:
// positions count from 1 and case changes touch ASCII letters only.
namespace Delphi {

// Up to count characters from the 1-based index. An index below 1 starts at the first character
// (the count is not reduced); an index past the end or a count of 0 or less gives "".
QString Copy(const QString &text, qsizetype index, qsizetype count);

// 1-based position of the first occurrence of sub in text; 0 when absent or when sub is empty.
qsizetype Pos(const QString &sub, const QString &text);

// Only "a" to "z" become upper case; accented letters stay as they are.
QString UpperCase(const QString &text);

// Removes leading and trailing blanks and control characters (code 32 and below).
QString Trim(const QString &text);

} // namespace Delphi
