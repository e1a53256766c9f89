#pragma once

class PadRunController;

// Registers the runs of the register items with the run controller: the seven budget-structure
// registers ORGAO to RUBRICA, RECURSO, CREDOR, CTA_DISP and CTA_OPER. Each writes its file in
// the run's frame; a code that does not fit goes to the run's findings.
class RegisterWriters
{
public:
    static void registerIn(PadRunController &controller);
};
