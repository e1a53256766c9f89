#pragma once

#include "platform/db/Value.h"

#include <QString>

#include <utility>
#include <vector>

class ClientDataSet;

// A writer's SELECT and the values of its ":NAME" parameters.
struct PadQuery
{
    QString sql;
    std::vector<std::pair<QString, Value>> params;

    // Closes the dataset, gives it the statement and the parameters, and opens it.
    void openIn(ClientDataSet &dataSet) const;
};
