#include "ExpenditureSettings.h"

#include "pad/PadParameterSettings.h"
#include "pad/PadRunSettings.h"
#include "pad/PadRunState.h"
#include "platform/text/IntegerText.h"

ExpenditureSettings ExpenditureSettings::fromRun(const PadRunState &state,
                                                 const PadRunSettings &settings)
{
    ExpenditureSettings expenditure;
    expenditure.dtFim = QDate::fromString(state.sDtFim, QStringLiteral("dd.MM.yyyy"));
    expenditure.FILTRO_EMPRESA = state.FILTRO_EMPRESA;
    expenditure.vSIAPC = ::vSIAPC;
    expenditure.vMunicipio = ::vMunicipio;
    expenditure.vCampoContrato = ::vCampoContrato;
    expenditure.porGrupo = settings.geraPadPor == GeraPadPor::GrupoDeEntidade;
    // The run was validated: a typed entity code is an integer.
    expenditure.empresa = IntegerText::parse(settings.edEmpresa).value_or(0);
    return expenditure;
}
