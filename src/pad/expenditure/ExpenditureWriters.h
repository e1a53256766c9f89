#pragma once

class ClientDataSet;
class PadFileFrame;
class PadRunController;
struct PadRunSettings;
struct PadRunState;

// Registers the runs of the items EMPENHO, LIQUIDAC and PAGAMENT with the run controller. The
// data module owns everything listed in Parts; each run reads the run state when it starts and
// writes its file in the frame. A commitment number that does not fit goes to the error log.
class ExpenditureWriters
{
public:
    struct Parts
    {
        PadRunState &state;
        const PadRunSettings &settings;
        PadFileFrame &frame;
        // cdsAux2, for PAGAMENT's entity-type look-up, and cdsXML_Erros.
        ClientDataSet &lookUp;
        ClientDataSet &errorLog;
    };

    static void registerIn(PadRunController &controller, const Parts &parts);
};
