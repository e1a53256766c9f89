#pragma once

#include <QString>

// The tender and contract numbers the sent-status searches compare, completed when the user
// leaves their edits: the number part left-padded with zeros, a slash and the two-digit year,
// which is the typed one or, when none was typed, the accounting year's last two digits.
// A number part that is not a whole number raises the conversion error.
namespace SentNumbers {

// Tender "999999/99": number from characters 1 to 6, year from 8 and 9.
QString tender(const QString &typed, const QString &accountingYear);
// Contract "9999/99": number from characters 1 to 4, year from 6 and 7.
QString contract(const QString &typed, const QString &accountingYear);

} // namespace SentNumbers
