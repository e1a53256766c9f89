#pragma once

#include "platform/report/Box.h"
#include "platform/report/DataField.h"
#include "platform/report/DatabaseSum.h"
#include "platform/report/ImageElement.h"
#include "platform/report/Label.h"
#include "platform/report/Line.h"
#include "platform/report/Memo.h"
#include "platform/report/ShadedStrip.h"
#include "platform/report/SystemVariable.h"

#include <variant>

// Any element a band holds; each alternative derives from ElementBase.
using ReportElement = std::variant<Label, DataField, DatabaseSum, SystemVariable, Line, Box,
                                   ShadedStrip, ImageElement, Memo>;

inline ElementBase &elementBase(ReportElement &element)
{
    return std::visit([](auto &e) -> ElementBase & { return e; }, element);
}

inline const ElementBase &elementBase(const ReportElement &element)
{
    return std::visit([](const auto &e) -> const ElementBase & { return e; }, element);
}
