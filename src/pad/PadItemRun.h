#pragma once

#include "PadFinding.h"

#include <functional>

class Connection;
class PadFileFrame;
struct PadRun;

// What the writers of one item are given: the run, the frame to write their files in, the
// accounting database for their look-ups and where their findings go.
struct PadItemContext
{
    const PadRun &run;
    PadFileFrame &frame;
    Connection &connection;
    const PadFindingSink &findings;
};

// Writes the files of one item; true when a statement returned rows.
using PadItemRun = std::function<bool(const PadItemContext &context)>;
