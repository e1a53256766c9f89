#pragma once

#include "pad/PadOwner.h"

#include <QString>

#include <array>

class Connection;
struct PadRun;

// The row counts of one owner in the five previous-year work tables and the seven court code
// lists (GetQtdeRegistrosAnt), and the two tests the PAD screen and the run take from them.
class PreviousYearCounts
{
public:
    // The tables in the order of the counts.
    enum Table {
        BrecAnt,
        RecAnt,
        BrubAnt,
        BverAnt,
        BvmovAnt,
        Funcao,
        Orgao,
        Programa,
        ProjAtiv,
        Rubrica,
        SubFuncao,
        UnidOrcam,
        Count
    };
    using Counts = std::array<int, Count>;

    // Raises the database error of a count that fails.
    static Counts GetQtdeRegistrosAnt(Connection &connection, const PadOwner &owner);
    // The owner's rows in one table.
    static int count(Connection &connection, const PadOwner &owner, Table table);
    // True when a previous-year file of the run reads its work table: the run takes the work
    // tables (ImpArqAntTabela) and the table holds rows of the run's owner.
    static bool readsWorkTable(Connection &connection, const PadRun &run, Table table);

    // True when the owner has no row in any court code list: the register files may be loaded.
    static bool HabilitaArqAuxCadAnt(const Counts &counts);
    // True when the owner has no row in KOVAL_BREC_ANT, KOVAL_REC_ANT, KOVAL_BVER_ANT and
    // KOVAL_BVMOVANT (KOVAL_BRUB_ANT does not count); ImpArqAntTabela is its opposite.
    static bool HabilitaArqAuxMovAnt(const Counts &counts);
};
