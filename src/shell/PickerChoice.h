#pragma once

#include <QString>

// The row a picker closed on with OK: the code and the name (or description) as texts, both
// empty when the list was empty.
struct PickerChoice
{
    QString code;
    QString name;
};
