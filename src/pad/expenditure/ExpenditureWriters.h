#pragma once

class PadRunController;

// Registers the runs of the items EMPENHO, LIQUIDAC and PAGAMENT with the run controller. Each
// writes its file in the run's frame; a commitment number that does not fit goes to the run's
// findings.
class ExpenditureWriters
{
public:
    static void registerIn(PadRunController &controller);
};
