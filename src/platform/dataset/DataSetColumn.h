#pragma once

#include "platform/db/Value.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// One grid column over a dataset field: title and width in pixels, whether the user may edit
// it, the fixed codes a pick list offers, an optional colour of the cell by its value, and for an
// amount the decimals it is shown with, thousands separated and right-aligned.
struct DataSetColumn
{
    QString fieldName;
    QString title;
    int width = 64;
    bool readOnly = false;
    QStringList pickList;
    std::function<std::optional<QColor>(const Value &value)> cellColour;
    std::optional<int> amountDecimals; // none: the field's own text
};
