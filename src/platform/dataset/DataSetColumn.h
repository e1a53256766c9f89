#pragma once

#include "platform/db/Value.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// One grid column over a dataset field: title and width in pixels, whether the user may edit
// it, the fixed codes a pick list offers, and an optional colour of the cell by its value.
struct DataSetColumn
{
    QString fieldName;
    QString title;
    int width = 64;
    bool readOnly = false;
    QStringList pickList;
    std::function<std::optional<QColor>(const Value &value)> cellColour;
};
