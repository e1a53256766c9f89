#pragma once

class ClientDataSet;
class QDate;

// The parameter row of KOVAL_PARAM that the PAD and LicitaCon screens read. When the table is
// empty a row with the defaults is inserted (SIAPC "F", CTA_DISP "C", CAD_RELAC_FICHA "S",
// RUBZEROS "000", LICANO the calendar year of Today, CONTRATO_PAD "C", MUNICIPIO the client's
// city upper-cased without accents when CADCLI has a row); when the row's SIAPC is null or a
// blank it becomes "F". Changes are applied with no error limit and no explicit transaction.
// cdsParam is the dataset over "select * from KOVAL_PARAM", cdsAux a scratch dataset on the
// same connection; both are closed afterwards, also when a step failed.
class ParameterRowDefaults
{
public:
    static void ensure(ClientDataSet &cdsParam, ClientDataSet &cdsAux, const QDate &Today);

private:
    static void insertDefaults(ClientDataSet &cdsParam, ClientDataSet &cdsAux, const QDate &Today);
    static void repairSiapc(ClientDataSet &cdsParam);
};
