#pragma once

class PadRunController;

// Registers the runs of the items BAL_REC and RECEITA with the run controller. Each writes its
// file in the run's frame; a cut field goes to the run's findings.
class RevenueWriters
{
public:
    static void registerIn(PadRunController &controller);
};
