/*
 * Reads the first row of KOVAL_PARAM into a PadParameters that starts with the struct's defaults,
 * and overwrites a setting only where the row's value selects it.
 */
#include "PadParameters.h"

#include "platform/db/Query.h"
#include "platform/text/Delphi.h"

PadParameters PadParameters::read(Connection &connection)
{
    PadParameters parameters;
    Query row(connection, QStringLiteral("select * from KOVAL_PARAM"));
    row.execute();
    if (!row.next())
        return parameters;
    const auto text = [&row](QStringView name) {
        return row.value(name).toString();
    };
    // Only an exact "R" picks CONTA; any other value, such as an empty or lowercase one, picks
    // CONTAC under the alias CONTA.
    parameters.vCampoConta = text(u"CTA_DISP") == u"R" ? QStringLiteral("a.CONTA, ")
                                                       : QStringLiteral("a.CONTAC as CONTA, ");
    if (text(u"SIAPC") == u"F")
        parameters.vSIAPC = QStringLiteral("F");
    if (text(u"CAD_RELAC_FICHA") == u"S")
        parameters.vCadRelacFicha = QStringLiteral("S");
    parameters.vRubZeros = text(u"RUBZEROS");
    parameters.vMunicipio = text(u"MUNICIPIO");
    // Only "C" switches the column, and only after trimming; any other value keeps
    // CTR.CONTRATONUM.
    if (Delphi::Trim(text(u"CONTRATO_PAD")) == u"C")
        parameters.vCampoContrato = QStringLiteral("SUBSTRING(CTR.CODIGO FROM 1 FOR 4)");
    row.close();
    return parameters;
}
