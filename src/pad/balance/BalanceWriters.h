#pragma once

class PadRunController;

// Registers the runs of the items BAL_DESP and DECRETO with the run controller. Each writes its
// file in the run's frame; DECRETO's decree checks and any cut field go to the run's findings.
class BalanceWriters
{
public:
    static void registerIn(PadRunController &controller);
};
