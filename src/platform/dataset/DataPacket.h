#pragma once

#include "platform/dataset/DataSetRow.h"
#include "platform/dataset/FieldDef.h"

#include <vector>

// The contents of a client dataset apart from its cursor: the field definitions and every row
// with its change-log state, deleted rows included. What a data packet file holds.
struct DataPacket
{
    std::vector<FieldDef> fields;
    std::vector<DataSetRow> rows;
};
