/*
 * Both numbers go through one normaliser that differs only in its digit count: the number part is
 * cut, trimmed and zero-padded, and the year is read two characters past it, after the slash.
 */
#include "SentNumbers.h"

#include "platform/text/Delphi.h"
#include "platform/text/IntegerText.h"

namespace {

QString normalised(const QString &typed, int digits, const QString &accountingYear)
{
    const int number = IntegerText::toInt(Delphi::Trim(Delphi::Copy(typed, 1, digits)));
    const QString typedYear = Delphi::Trim(Delphi::Copy(typed, digits + 2, 2));
    // An empty year takes the accounting year's third and fourth characters, so tender "000012"
    // with year "2024" gives "000012/24". A typed year "5" is padded to "05".
    const QString year = typedYear.isEmpty()
                                 ? Delphi::Copy(accountingYear, 3, 2)
                                 : QStringLiteral("%1").arg(IntegerText::toInt(typedYear), 2, 10,
                                                            QLatin1Char('0'));
    return QStringLiteral("%1/").arg(number, digits, 10, QLatin1Char('0')) + year;
}

} // namespace

namespace SentNumbers {

QString tender(const QString &typed, const QString &accountingYear)
{
    return normalised(typed, 6, accountingYear);
}

QString contract(const QString &typed, const QString &accountingYear)
{
    return normalised(typed, 4, accountingYear);
}

} // namespace SentNumbers
