#pragma once

#include <QStringList>

// The court's codes of units of measure with their descriptions, in the court's order.
namespace UnitOfMeasureCodes {

// The codes the pick list offers, after an empty entry.
QStringList pickList();
// The help lines of the unit-of-measure screen: the instruction, an empty line, then one line
// per code: code, " - ", description.
QStringList helpLines();

} // namespace UnitOfMeasureCodes
