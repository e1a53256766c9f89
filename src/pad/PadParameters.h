#pragma once

#include <QString>

class Connection;

// The unit-level settings the PAD writers take from the parameter row of KOVAL_PARAM, read
// once when a run is validated. Without a row every setting keeps its default.
struct PadParameters
{
    // Account column of CTA_DISP: "a.CONTA, " or "a.CONTAC as CONTA, "; "a.CONTA," without row.
    QString vCampoConta = QStringLiteral("a.CONTA,");
    // "F": resource codes from the budget line's source; "V": from resource group and code.
    QString vSIAPC = QStringLiteral("V");
    // "S": the organ and unit registers list only what budget lines use.
    QString vCadRelacFicha = QStringLiteral("N");
    QString vRubZeros = QStringLiteral("0");
    // The customer key the writers compare with "VALDORA", "CANTAREL", "TORVIA", "LUMBERA".
    QString vMunicipio;
    // The contract-number column of LIQUIDAC.
    QString vCampoContrato = QStringLiteral("CTR.CONTRATONUM");

    // The settings of the parameter row. Comparisons are exact; only CONTRATO_PAD is trimmed.
    static PadParameters read(Connection &connection);
};
