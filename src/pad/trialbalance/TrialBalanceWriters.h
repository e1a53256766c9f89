#pragma once

class PadRunController;

// Registers the runs of the items BAL_VER, BVER_ENC and RD_EXTRA with the run controller. Each
// writes its file in the run's frame; a cut field goes to the run's findings.
class TrialBalanceWriters
{
public:
    static void registerIn(PadRunController &controller);
};
