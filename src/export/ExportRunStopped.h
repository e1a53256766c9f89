#pragma once

#include <stdexcept>

// The silent abort of an export run: raised after a file when the user asked to stop; the run
// controller turns it into its cancellation message and nothing else shows it.
class ExportRunStopped final : public std::runtime_error
{
public:
    ExportRunStopped()
        : std::runtime_error("Operation aborted")
    { }
};
