#pragma once

class PadRunController;

// Registers the writers of the previous-year files BREC_ANT, REC_ANT, BRUB_ANT and BVER_ANT.
class PreviousYearWriters
{
public:
    static void registerIn(PadRunController &controller);
};
