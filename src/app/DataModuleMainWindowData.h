#pragma once

#include "shell/MainWindowData.h"

// The main window's data over the program's data modules: the parameter row through TdmPAD's
// cdsParam and cdsAux, the client summary through Tdm's Conexao and qrAux.
class DataModuleMainWindowData final : public MainWindowData
{
public:
    void ensureParameterRow() override;
    ClientSummary readClient() override;
};
