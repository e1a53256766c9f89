#pragma once

#include "export/ExportFinding.h"

#include <QString>

// The findings of a batch or item line: its batch number missing or not a whole number, and a
// winner without document number. Codes and file type are those of LOTE or ITEM.
class LicitaconAwardFindings
{
public:
    struct Codes
    {
        QString type;
        QString batch;
        QString winnerDocument;
    };

    LicitaconAwardFindings(const ExportFindingSink &findings, Codes codes);

    void check(const QString &procLic, const QString &batch, const QString &codif,
               const QString &nome, const QString &document) const;

private:
    const ExportFindingSink &m_findings;
    Codes m_codes;
};
