#pragma once

#include "platform/db/Value.h"

#include <QString>

#include <utility>
#include <vector>

// A statement with ":NAME" parameters and their values. Names compare without regard to case;
// a name without a value binds null.
struct NamedStatement
{
    QString sql;
    std::vector<std::pair<QString, Value>> params;

    // The statement with "?" in place of each ":NAME" outside quotes, and the values in the
    // order of the marks.
    std::pair<QString, std::vector<Value>> positional() const;
};
