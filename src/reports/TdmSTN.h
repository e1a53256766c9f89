#pragma once

#include "platform/dataset/ClientDataSet.h"
#include "platform/report/ClientDataSetPipeline.h"

class Connection;

// The signatories of the STN statements: up to five persons (NOMEn, CPFn, CARGOn) with a print
// flag each (ASSINAn "S"), kept in the row of PARAMRELATORIO whose ID is 1 and published to the
// report layouts through ppDBPARAM. Owned by the statement module that creates it, on that
// module's connection; nothing opens when it is created.
class TdmSTN
{
public:
    explicit TdmSTN(Connection &Conn);
    TdmSTN(const TdmSTN &) = delete;
    TdmSTN &operator=(const TdmSTN &) = delete;

    // True when signatory 1 to 5 is to be printed; opens cdsPARAM when it shows no row. Without
    // the row no signatory prints.
    bool Assina(int signatario);

    ClientDataSet cdsPARAM;
    ClientDataSetPipeline ppDBPARAM;
    // The accounting product's education and budget parameters, declared beside the signatories
    // and opened by nothing here, and a one-field scratch dataset.
    ClientDataSet cdsParamEdu;
    ClientDataSet cdsParamOrc;
    ClientDataSet cdsDigAnt;
};
