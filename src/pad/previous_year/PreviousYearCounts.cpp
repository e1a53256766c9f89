/*
 * Counts an owner's rows in each previous-year table with one SELECT COUNT per table, and derives
 * from those counts whether the register and movement files may be loaded. countedTable() maps
 * each Table to its table name and owner columns: the five work tables share TIPO and CODENTGRP,
 * and the code lists take theirs from PadCodeList.
 */
#include "PreviousYearCounts.h"

#include "pad/PadCodeList.h"
#include "pad/PadRun.h"

#include "platform/db/Query.h"

namespace {

struct CountedTable
{
    QString table;
    QString typeColumn;
    QString ownerColumn;
};

CountedTable workTable(const char *table)
{
    return {QString::fromLatin1(table), QStringLiteral("TIPO"), QStringLiteral("CODENTGRP")};
}

CountedTable countedTable(PreviousYearCounts::Table table)
{
    switch (table) {
    case PreviousYearCounts::BrecAnt:
        return workTable("KOVAL_BREC_ANT");
    case PreviousYearCounts::RecAnt:
        return workTable("KOVAL_REC_ANT");
    case PreviousYearCounts::BrubAnt:
        return workTable("KOVAL_BRUB_ANT");
    case PreviousYearCounts::BverAnt:
        return workTable("KOVAL_BVER_ANT");
    case PreviousYearCounts::BvmovAnt:
        return workTable("KOVAL_BVMOVANT");
    default:
        break;
    }
    // The code lists follow Funcao in Table, so the offset from Funcao (0 for Funcao up to 6 for
    // UnidOrcam) is used as the PadCodeList kind; both orders must agree.
    const PadCodeList &list
            = PadCodeList::of(PadCodeList::Kind(table - PreviousYearCounts::Funcao));
    return {list.table, list.typeColumn, list.ownerColumn};
}

} // namespace

PreviousYearCounts::Counts PreviousYearCounts::GetQtdeRegistrosAnt(Connection &connection,
                                                                   const PadOwner &owner)
{
    Counts counts {};
    for (int table = 0; table < Count; ++table)
        counts.at(table) = count(connection, owner, Table(table));
    return counts;
}

int PreviousYearCounts::count(Connection &connection, const PadOwner &owner, Table table)
{
    const CountedTable counted = countedTable(table);
    // The table and column names come from the fixed mapping above and are joined into the text;
    // only the owner's values are bound.
    Query query(connection, QStringLiteral("SELECT COALESCE(COUNT(1),0) AS QTDEREG FROM ")
                                    + counted.table + QStringLiteral(" WHERE ") + counted.typeColumn
                                    + QStringLiteral(" = ? AND ") + counted.ownerColumn
                                    + QStringLiteral("=?"));
    query.bindAll({Value(owner.TipoEntidade), Value(owner.CodGrpEnt)});
    query.execute();
    // No result row gives 0, and a negative value is clamped to 0 before narrowing to int.
    const qint64 rows = query.next() ? query.value(0).toInt64() : 0;
    query.close();
    return rows > 0 ? int(rows) : 0;
}

bool PreviousYearCounts::HabilitaArqAuxCadAnt(const Counts &counts)
{
    // Starts at Funcao, so rows in the five work tables never block the register files.
    for (int table = Funcao; table < Count; ++table) {
        if (counts.at(table) > 0)
            return false;
    }
    return true;
}

bool PreviousYearCounts::HabilitaArqAuxMovAnt(const Counts &counts)
{
    for (const Table table : {BrecAnt, RecAnt, BverAnt, BvmovAnt}) {
        if (counts.at(table) > 0)
            return false;
    }
    return true;
}

bool PreviousYearCounts::readsWorkTable(Connection &connection, const PadRun &run, Table table)
{
    // Without ImpArqAntTabela the database is not queried at all.
    if (!run.previousYearFromWorkTables)
        return false;
    const PadOwner owner {run.entity.tipoEntidade(), run.entity.code};
    return count(connection, owner, table) > 0;
}
