#pragma once

#include "export/ExportFinding.h"

#include <QString>

class LicitaconLine;

// The findings of a batch or item line: its batch number missing or not a whole number, a
// winner without document number or with one the court refuses, a modality outside the court's
// list, a tender number that is not a whole number, and an award without the winner's final
// result. Codes and file type are those of LOTE or ITEM.
class LicitaconAwardFindings
{
public:
    struct Codes
    {
        QString type;
        QString batch;
        QString winnerDocument;
        QString winnerRow;
    };

    // What a line says of its tender and winner.
    struct Award
    {
        QString procLic;
        QString modality;
        QString batch;
        QString codif;
        QString nome;
        QString documentType;
        QString document;
        // The tender number as stored.
        QString number;
        // CADLIC.NUMLIC of the tender.
        qint64 numLic = 0;
        // "LOTE: " or "ITEM: " and the number of the line's batch or item, for its findings.
        QString record;
        // TP_RESULTADO_LOTE: "A" awarded, "D" deserted, "F" failed, "R" revoked.
        QString result;
        // Whether the last session has the winner's final result (CADPRO_FINAL with SUBEM 1).
        bool winnerRow = false;
    };

    LicitaconAwardFindings(const ExportFindingSink &findings, Codes codes);

    void check(const Award &award) const;
    // Whether the line shows the award: its homologated value and its winner among the bidders
    // come from the winner's final result only, and another bidder or a quotation's winner is
    // never named in its place. An awarded batch or item whose phase shows the award without
    // that result is logged, naming the tender and the record, as a record written without the
    // values it lacks: the tender is then not marked as sent.
    bool showsAward(const Award &award, const QString &phase) const;
    // The winner's document type and number as two fields, the number checked as written.
    void writeWinner(LicitaconLine &fields, const Award &award) const;

private:
    const ExportFindingSink &m_findings;
    Codes m_codes;
};
