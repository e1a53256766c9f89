#pragma once

#include <QString>

// The rule for every text that reaches a PAD line: control characters (CR, LF, tab and the
// others of C0 and C1) are removed, so that a line break inside a name never ends a record
// early and the fields after it keep their positions.
class PadLineText
{
public:
    static QString oneLine(const QString &text);
};
