#pragma once

#include "platform/dataset/FieldType.h"

#include <QString>

class ClientDataSet;

// The definition of one field of a client dataset, written with designated initialisers:
//   FieldDef{.name = u"SEQ"_s, .type = FieldType::FixedChar, .size = 10}
// size is the width of string fields and the precision of decimals; scale the decimals.
// A lookup field shows lookupResultField of the row of lookupDataSet whose lookupKeyFields
// equal this dataset's keyFields (names separated by ";"); the lookup dataset is not owned.
struct FieldDef
{
    QString name;
    FieldType type = FieldType::String;
    int size = 0;
    int scale = 0;
    bool required = false;
    bool readOnly = false;
    // Part of the key that locates the row when updates are applied.
    bool key = false;
    FieldKind kind = FieldKind::Data;
    const ClientDataSet *lookupDataSet = nullptr;
    QString keyFields;
    QString lookupKeyFields;
    QString lookupResultField;
};
