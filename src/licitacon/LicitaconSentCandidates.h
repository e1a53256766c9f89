#pragma once

#include "export/ExportFinding.h"

#include <QString>

#include <set>

// Tenders (CADLIC.NUMLIC) and contracts (CONTRATOS.CODIGO) of a run, for the sent marking: what
// it wrote to LICITACAO and CONTRATO, or what a record left out of a file belongs to. A record
// left out may name its tender by process code and its contract by number, as the findings
// name them, where its statement reads no key, or be a commission that tenders cite:
// LicitaconSentMarking::byKey() finds their tenders' and contracts' keys.
struct LicitaconSentCandidates
{
    std::set<qint64> tenders;
    std::set<QString> contracts;
    // CADLIC.PROCLIC, trimmed.
    std::set<QString> tenderProcesses;
    // "NR_CONTRATO/ANO" as the contract files write them, trimmed.
    std::set<QString> contractNumbers;
    // COMISSAO.CODCOMISS of commissions left out: the tenders that cite them are held back.
    std::set<qint64> commissions;

    // What a finding of a record left out names, for ExportFinding::leftOutOf: a tender or a
    // contract by its key, or by the process code or number the findings name it by.
    static ExportLeftOut tender(qint64 numLic)
    {
        return {QStringLiteral("CADLIC"), QString::number(numLic)};
    }
    static ExportLeftOut contract(const QString &codigo)
    {
        return {QStringLiteral("CONTRATOS"), codigo};
    }
    static ExportLeftOut tenderOfProcess(const QString &procLic)
    {
        return {QStringLiteral("CADLIC.PROCLIC"), procLic.trimmed()};
    }
    static ExportLeftOut contractOfNumber(const QString &number, const QString &year)
    {
        return {QStringLiteral("CONTRATOS.NUMERO"), number.trimmed() + u'/' + year.trimmed()};
    }

    static ExportLeftOut commission(qint64 codComiss)
    {
        return {QStringLiteral("COMISSAO"), QString::number(codComiss)};
    }

    // Notes the tender or contract a left-out record belongs to.
    void add(const ExportLeftOut &leftOut)
    {
        if (leftOut.table == u"CADLIC")
            tenders.insert(leftOut.key.toLongLong());
        else if (leftOut.table == u"CONTRATOS")
            contracts.insert(leftOut.key);
        else if (leftOut.table == u"CADLIC.PROCLIC")
            tenderProcesses.insert(leftOut.key);
        else if (leftOut.table == u"CONTRATOS.NUMERO")
            contractNumbers.insert(leftOut.key);
        else if (leftOut.table == u"COMISSAO")
            commissions.insert(leftOut.key.toLongLong());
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
