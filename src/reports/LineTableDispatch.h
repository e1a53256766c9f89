#pragma once

#include "reports/LineLayoutChoice.h"

#include <QString>

#include <functional>
#include <map>
#include <optional>

class ClientDataSet;

// The arguments of one row's statement. The settings are a copy: a statement routine may narrow
// them for its own line without another line seeing it.
template<typename Settings>
struct LineStatement
{
    Settings settings;
    int codigoLinha = 0;
    // True on the current year's database, false on the previous year's.
    bool filtroAnoAtual = true;
    // "<=" for the current year, ">=" for the previous year.
    QString filtroAno;
    // The month bound.
    QString mesReferencia;
};

// The three routines of one layout year of a line table: the statement of a row, the rows and
// the formulas of the total rows. Rows and Sums are the table's row and formula builders.
template<typename RowsType, typename SumsType, typename StatementType>
struct LineLayoutRoutines
{
    using Rows = RowsType;
    using Sums = SumsType;
    using Statement = StatementType;

    std::function<QString(const Statement &)> GetFiltro;
    std::function<void(Rows &)> SetLinhas;
    std::function<void(Sums &)> SetSoma;
};

template<typename Routines>
using LineLayoutCatalog = std::map<LineLayoutKey, Routines>;

// Runs the routine of the chosen layout; a layout without it gives no statement, no rows and no
// totals.
namespace LineTableDispatch {

template<typename Routines>
QString statement(const LineLayoutCatalog<Routines> &catalog,
                  const std::optional<LineLayoutKey> &key,
                  const typename Routines::Statement &statement)
{
    const Routines *layout = findLineLayout(catalog, key);
    return layout && layout->GetFiltro ? layout->GetFiltro(statement) : QString();
}

template<typename Routines, typename Settings>
void rows(const LineLayoutCatalog<Routines> &catalog, const std::optional<LineLayoutKey> &key,
          const Settings &settings, ClientDataSet &lines)
{
    const Routines *layout = findLineLayout(catalog, key);
    if (!layout || !layout->SetLinhas)
        return;
    typename Routines::Rows rows(settings, lines);
    layout->SetLinhas(rows);
}

template<typename Routines>
void sums(const LineLayoutCatalog<Routines> &catalog, const std::optional<LineLayoutKey> &key,
          ClientDataSet &lines)
{
    const Routines *layout = findLineLayout(catalog, key);
    if (!layout || !layout->SetSoma)
        return;
    typename Routines::Sums sums(lines);
    layout->SetSoma(sums);
}

} // namespace LineTableDispatch
