#pragma once

#include <QString>

class ClientDataSet;

// The settings the PAD writers take from the parameter row of KOVAL_PARAM. They live for the
// whole program; vMunicipio and vCampoContrato keep their previous values when the table has no
// row.
extern QString vCampoConta;
extern QString vSIAPC;
extern QString vCadRelacFicha;
extern QString vRubZeros;
extern QString vMunicipio;
extern QString vCampoContrato;

// Derives the settings from cdsParam (its command selects the KOVAL_PARAM row); the PAD screen
// does this each time it is shown. Comparisons are exact; only CONTRATO_PAD is trimmed.
class PadParameterSettings
{
public:
    static void load(ClientDataSet &cdsParam);

private:
    static void setDefaults();
    static void readRow(const ClientDataSet &cdsParam);
};
