#pragma once

#include "export/ExportFinding.h"

#include <QString>

class LicitaconLine;

// The findings of a batch or item line: its batch number missing or not a whole number, a
// winner without document number or with one the court refuses, a modality outside the court's
// list and a tender number that is not a whole number. Codes and file type are those of LOTE or
// ITEM.
class LicitaconAwardFindings
{
public:
    struct Codes
    {
        QString type;
        QString batch;
        QString winnerDocument;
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
    };

    LicitaconAwardFindings(const ExportFindingSink &findings, Codes codes);

    void check(const Award &award) const;
    // The winner's document type and number as two fields, the number checked as written.
    void writeWinner(LicitaconLine &fields, const Award &award) const;

private:
    const ExportFindingSink &m_findings;
    Codes m_codes;
};
