#pragma once

#include "export/ExportFinding.h"

#include <QString>

#include <set>

// Tenders (CADLIC.NUMLIC) and contracts (CONTRATOS.CODIGO) of a run, for the sent marking: what
// it wrote to LICITACAO and CONTRATO, or what a record left out of a file belongs to.
struct LicitaconSentCandidates
{
    std::set<qint64> tenders;
    std::set<QString> contracts;

    // What a finding of a record left out names, for ExportFinding::leftOutOf.
    static ExportLeftOut tender(qint64 numLic)
    {
        return {QStringLiteral("CADLIC"), QString::number(numLic)};
    }
    static ExportLeftOut contract(const QString &codigo)
    {
        return {QStringLiteral("CONTRATOS"), codigo};
    }

    // Notes the tender or contract a left-out record belongs to.
    void add(const ExportLeftOut &leftOut)
    {
        if (leftOut.table == u"CADLIC")
            tenders.insert(leftOut.key.toLongLong());
        else if (leftOut.table == u"CONTRATOS")
            contracts.insert(leftOut.key);
    }

    // These less those of others.
    LicitaconSentCandidates without(const LicitaconSentCandidates &others) const
    {
        LicitaconSentCandidates rest;
        for (const qint64 tender : tenders)
            if (!others.tenders.count(tender))
                rest.tenders.insert(tender);
        for (const QString &contract : contracts)
            if (!others.contracts.count(contract))
                rest.contracts.insert(contract);
        return rest;
    }
};
