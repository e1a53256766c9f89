#pragma once

#include "platform/db/Query.h"

#include <vector>

// Runs a prepared insert of the sample once with the given values.
inline void execute(Query &query, const std::vector<Value> &values)
{
    query.bindAll(values);
    query.execute();
}
