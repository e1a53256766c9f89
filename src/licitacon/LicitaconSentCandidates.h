#pragma once

#include <QString>

#include <set>

// What a run wrote that the sent marking may mark: the tenders (CADLIC.NUMLIC) written to
// LICITACAO and the contracts (CONTRATOS.CODIGO) written to CONTRATO.
struct LicitaconSentCandidates
{
    std::set<qint64> tenders;
    std::set<QString> contracts;
};
