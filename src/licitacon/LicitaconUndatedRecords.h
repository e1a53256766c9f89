#pragma once

struct LicitaconFileContext;

// Tenders and contracts that a run would export but for the null date that places them in the
// period (a tender's CADLIC.DATAE, a contract's CONTRATOS.DTASSI): every file of the run selects
// by that date, so they are in none. Each is a finding of the file that lists such records
// (LICITACAO, CONTRATO), naming the record and the empty column, so that none is left out in
// silence; the file then ends as incorrect.
class LicitaconUndatedRecords
{
public:
    // The run's unsent tenders with a documented event and no date, for LICITACAO.
    static void reportTenders(const LicitaconFileContext &context);
    // The run's unsent contracts with a documented event and no signing date, for CONTRATO.
    static void reportContracts(const LicitaconFileContext &context);
};
