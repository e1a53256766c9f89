#pragma once

#include "PadRun.h"

#include <QString>

#include <optional>

// What validation gives the screen: the output folder as the run writes it (ending in its
// separator, shown whether or not the run is valid) and the run, empty when an error was found.
struct PadValidation
{
    QString outputFolder;
    std::optional<PadRun> run;

    bool hasError() const { return !run.has_value(); }
};
