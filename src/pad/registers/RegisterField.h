#pragma once

#include <QString>

// One field of a register line: the column it is reported by when its value does not fit, how
// its value is written, and its width.
struct RegisterField
{
    enum class Kind {
        // The value's digits, zero-padded on the left; a longer code keeps its last digits.
        Code,
        // The first width characters, blank-padded on the right.
        Text,
        // The same after leading and trailing blanks and control characters are removed.
        TrimmedText,
        // The expenditure element code: a register row's as EMPENHO writes it (its first
        // digits kept, PadFields::element), a code-list row's 15 digits as a code.
        Element,
        // The element level as a code: a code-list row holds it, a register row holds the
        // 14-digit element code it is read from.
        ElementLevel,
    };

    QString name;
    Kind kind = Kind::Code;
    int width = 0;
};
