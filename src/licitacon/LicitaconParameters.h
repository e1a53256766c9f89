#pragma once

#include <QString>

class Connection;

// What the writers take from the parameter row of KOVAL_PARAM, read once when a run is
// validated.
struct LicitaconParameters
{
    // The first tender year exported (vLicAno): LICANO when it is a four-digit year, else 1899.
    int vLicAno = 1899;
    // The contract-number expression (vCampoContratoLic) under the alias "a".
    QString vCampoContratoLic = QStringLiteral("a.CONTRATONUM");

    // The expression with the contract table under another alias.
    QString contractNumberAs(const QString &alias) const;

    static LicitaconParameters read(Connection &connection);
};
