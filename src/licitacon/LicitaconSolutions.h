#pragma once

#include <QString>

// Where in the purchasing module a finding is corrected, for the texts several files share.
namespace LicitaconSolutions {

// The creditor register.
inline QString cadastroDeFornecedores()
{
    return QStringLiteral("INFORME NO MODULO COMPRAS MENU 05.CADASTROS > 05.02.FORNECEDORES > "
                          "05.02.01.CADASTRO DE FORNECEDORES.");
}

// The register of commissions and their acts.
inline QString cadastroDeComissoes()
{
    return QStringLiteral("MODULO COMPRAS MENU 04.LICITAÇÕES > 04.03.CADASTRO DE COMISSÕES / "
                          "PORTARIAS.");
}

} // namespace LicitaconSolutions
