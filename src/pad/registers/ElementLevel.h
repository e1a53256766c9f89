#pragma once

#include <QString>

// The level of an expenditure element, read from its 14-digit code: the more of the code's
// tail is zeros, the higher in the element tree it stands.
class ElementLevel
{
public:
    // "1" (category) to "8" (sub-breakdown), by the first run of zeros, from the character
    // given to the end, that the code has; "0" when it ends in none of them.
    static QString NivelRubrica(const QString &Codigo);
};
