#pragma once

#include "platform/db/Value.h"

#include <QString>

#include <utility>
#include <vector>

// A statement in the form Firebird takes: "?" for each parameter, the values in that order.
struct PositionalStatement
{
    QString sql;
    std::vector<Value> values;
};

// A statement written with ":NAME" parameters and the values given for those names, as the
// datasets and the export writers state their SELECTs.
struct NamedStatement
{
    QString sql;
    std::vector<std::pair<QString, Value>> params;

    // Gives the parameter a value, replacing the value of the same name (names compare without
    // regard to case).
    void setParam(const QString &name, const Value &value);
    // The sql with "?" in place of each ":NAME" outside quotes and the values in that order.
    // Names compare without regard to case; a name given no value binds null.
    PositionalStatement positional() const;
};
