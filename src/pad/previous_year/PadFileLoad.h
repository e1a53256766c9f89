#pragma once

#include "PreviousYearResult.h"
#include "PreviousYearSource.h"

#include "pad/PadOwner.h"

class Connection;
class ExportRunObserver;

// Loads one previous-year PAD file into its table for an owner (CARGA_ARQUIVO): the header
// must carry the entity's CNPJ and the previous year, every detail line up to the trailer
// becomes a row with the owner's pair, and a line whose identifying values the table holds
// already is skipped. A work table loses the owner's rows first. Everything happens in one
// transaction: a missing file, a file that is not whole (PadLineReader::Shape), a refused
// header, a line that cannot be read, a trailer count unlike the lines read or a row the
// database refuses leaves the table as it was.
class PadFileLoad
{
public:
    // Arquivo: the name as the loaders pass it ("FUNCAO.TXT", "BREC_ANT.TXT",
    // "BVMOVANT_2018.TXT").
    static PreviousYearResult CARGA_ARQUIVO(Connection &connection, const PadOwner &owner,
                                            const PreviousYearSource &source,
                                            const QString &Arquivo, ExportRunObserver &observer);
};
