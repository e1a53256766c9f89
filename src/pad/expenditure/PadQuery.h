#pragma once

#include "platform/db/Value.h"

#include <QString>

#include <utility>
#include <vector>

// A writer's SELECT and the values of its ":NAME" parameters, ready for a client dataset's
// command text and SetParam.
struct PadQuery
{
    QString sql;
    std::vector<std::pair<QString, Value>> params;
};
