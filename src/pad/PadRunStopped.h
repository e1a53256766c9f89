#pragma once

#include <stdexcept>

// The silent abort of a PAD run: raised after a file when the user asked to stop; the run
// controller turns it into its cancellation message and nothing else shows it.
class PadRunStopped final : public std::runtime_error
{
public:
    PadRunStopped()
        : std::runtime_error("Operation aborted")
    { }
};
