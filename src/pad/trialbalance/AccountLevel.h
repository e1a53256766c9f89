#pragma once

#include <QString>

// The level of an account of the court's chart, read from its 13-digit code: the more of the
// code's tail is zeros, the higher in the chart the account stands.
class AccountLevel
{
public:
    // "1" to "8" by the first run of zeros, from the character given to the 13th, that the code
    // ends in; "9" when it ends in none of them (also a code shorter than 13 characters).
    static QString NivelConta(const QString &Conta);
};
