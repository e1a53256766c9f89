#include "DataModuleMainWindowData.h"

#include "pad/TdmPAD.h"
#include "shell/ClientSummaryQuery.h"
#include "shell/ParameterRowDefaults.h"
#include "shell/Tdm.h"

#include <QDate>

void DataModuleMainWindowData::ensureParameterRow()
{
    ParameterRowDefaults::ensure(dmPAD->cdsParam, dmPAD->cdsAux, QDate::currentDate());
}

MainWindowData::ClientSummary DataModuleMainWindowData::readClient()
{
    return ClientSummaryQuery::read(dm->Conexao, dm->qrAux);
}
