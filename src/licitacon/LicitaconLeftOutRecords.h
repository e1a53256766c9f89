#pragma once

#include "export/ExportFinding.h"

#include <QString>

#include <functional>

class RowCursor;
struct LicitaconFileContext;
struct LicitaconRun;

// Tenders and contracts that a run would export but for a null value or a missing register row
// that every file hanging on them selects by: a tender's date (CADLIC.DATAE), a contract's
// signing date (CONTRATOS.DTASSI), its contractor in the creditor register (DESFOR), its tender
// header (CADLICITACAO). Such a record is in none of the files, and the file that lists such
// records (LICITACAO, CONTRATO) says so, naming it and what it lacks, so that none is left out
// in silence; the file then ends as incorrect.
class LicitaconLeftOutRecords
{
public:
    // The run's unsent tenders with a documented event and no date, for LICITACAO.
    static void reportUndatedTenders(const LicitaconFileContext &context);
    // The run's unsent tender headers (CADLICITACAO) with a documented event that name no
    // tender (NUMLIC), for LICITACAO.
    static void reportDetachedTenderHeaders(const LicitaconFileContext &context);
    // The run's unsent contracts with a documented event and no signing date, for CONTRATO.
    static void reportUndatedContracts(const LicitaconFileContext &context);
    // The run's contracts, signed in the period, whose contractor is not registered or whose
    // tender header is missing, for CONTRATO.
    static void reportUnlinkedContracts(const LicitaconFileContext &context);

    // The number of the contract under the alias as the contract files' findings name it:
    // "NR_CONTRATO/ANO".
    static QString contractNumber(const LicitaconRun &run, const QString &contract);
    // The key columns of an undated contract event for reportUndatedContractEvents(), over the
    // aliases of the event files: the event "a" and its contract "e".
    static QString contractEventColumns(const LicitaconRun &run);
    // The events of the run's contracts that a contract file leaves out for want of a date,
    // the rows of undated, a union of selects of contractEventColumns(): each is logged for the
    // file (tipo) under code, naming the contract and the event.
    static void reportUndatedContractEvents(const LicitaconFileContext &context,
                                            const QString &code, const QString &tipo,
                                            const QString &undated);

    // Why a contract file leaves an event out: the finding's code, the column the finding
    // names after the event, what the event lacks and how to mend it.
    struct ContractEventGap
    {
        QString code;
        QString column;
        QString lacking;
        QString solution;
    };
    // The gap of an amendment's event tied to no additive term nor apostille of its contract.
    static ContractEventGap untiedAmendment(const QString &code);
    // The events of the run's contracts that a contract file (tipo) leaves out for the gap, the
    // rows of leftOut, a union of selects of contractEventColumns(): each is logged, naming the
    // contract, the event and the column.
    static void reportContractEventsLeftOut(const LicitaconFileContext &context,
                                            const QString &tipo, const ContractEventGap &gap,
                                            const QString &leftOut);

    // Logs the finding findingOf makes of each row of the check, a statement with the run's
    // parameters :DTFIM and :LICANO.
    static void report(const LicitaconFileContext &context, const QString &check,
                       const std::function<ExportFinding(const RowCursor &row)> &findingOf);

private:
    // A register row a contract links to by one of its columns.
    struct UnlinkedContract
    {
        QString code;
        // CONTRATOS' column (alias "a") that links it.
        QString column;
        // The condition that the linked row exists.
        QString linked;
        // What the contract lacks, %1 taking the column's value.
        QString lacking;
        QString solution;
    };

    // The contracts of the run (signed in the period, documented, unsent) without the row.
    static void reportUnlinkedContracts(const LicitaconFileContext &context,
                                        const UnlinkedContract &link);
};
