/*
 * Maps each layout year and layout to its routines, and separately to the lines it sums from
 * grouped settlements. RS uses the same routines and grouping for both years. agrupamento returns
 * a grouping only for a key that the settings resolve to, that programLayouts also holds and that
 * has an entry in the grouping map; in every other case it returns null.
 */
#include "TDmMontaAnexoRgf1.h"

#include "reports/AnexoRgf1Estados.h"
#include "reports/AnexoRgf1Padrao.h"

#include <map>

// The RGF annex I layouts of the program, by layout year and layout. Each layout adds its
// routines here; the state layouts (SP, RO, GO, PI, MA, RS) follow the standard ones.
const AnexoRgf1Catalog &TDmMontaAnexoRgf1::programLayouts()
{
    // A function-local static, built once on the first call from the routines each layout function
    // returns.
    static const AnexoRgf1Catalog catalog {
            {{2019, LineLayout::Padrao}, AnexoRgf1Padrao::padrao2019()},
            {{2020, LineLayout::Padrao}, AnexoRgf1Padrao::padrao2020()},
            {{2019, LineLayout::SP}, AnexoRgf1Estados::sp2019()},
            {{2020, LineLayout::SP}, AnexoRgf1Estados::sp2020()},
            {{2019, LineLayout::RO}, AnexoRgf1Estados::ro2019()},
            {{2020, LineLayout::RO}, AnexoRgf1Estados::ro2020()},
            {{2019, LineLayout::GO}, AnexoRgf1Estados::go2019()},
            {{2020, LineLayout::GO}, AnexoRgf1Estados::go2020()},
            {{2019, LineLayout::PI}, AnexoRgf1Estados::pi2019()},
            {{2020, LineLayout::PI}, AnexoRgf1Estados::pi2020()},
            {{2019, LineLayout::MA}, AnexoRgf1Estados::ma2019()},
            {{2020, LineLayout::MA}, AnexoRgf1Estados::ma2020()},
            {{2019, LineLayout::RS}, AnexoRgf1Estados::rs()},
            {{2020, LineLayout::RS}, AnexoRgf1Estados::rs()},
    };
    return catalog;
}

const AnexoRgf1Agrupamento *TDmMontaAnexoRgf1::agrupamento(const AnexoRgf1Settings &settings)
{
    // The pointers refer to the function-local statics that each grouping function returns, so
    // they stay valid for as long as the program runs.
    static const std::map<LineLayoutKey, const AnexoRgf1Agrupamento *> agrupamentos {
            {{2019, LineLayout::Padrao}, &AnexoRgf1Padrao::agrupamento2019()},
            {{2020, LineLayout::Padrao}, &AnexoRgf1Padrao::agrupamento2020()},
            {{2019, LineLayout::SP}, &AnexoRgf1Estados::spAgrupamento(2019)},
            {{2020, LineLayout::SP}, &AnexoRgf1Estados::spAgrupamento(2020)},
            {{2019, LineLayout::RO}, &AnexoRgf1Estados::roAgrupamento(2019)},
            {{2020, LineLayout::RO}, &AnexoRgf1Estados::roAgrupamento(2020)},
            {{2019, LineLayout::GO}, &AnexoRgf1Estados::goAgrupamento(2019)},
            {{2020, LineLayout::GO}, &AnexoRgf1Estados::goAgrupamento(2020)},
            {{2019, LineLayout::PI}, &AnexoRgf1Estados::piAgrupamento(2019)},
            {{2020, LineLayout::PI}, &AnexoRgf1Estados::piAgrupamento(2020)},
            {{2019, LineLayout::MA}, &AnexoRgf1Estados::maAgrupamento(2019)},
            {{2020, LineLayout::MA}, &AnexoRgf1Estados::maAgrupamento(2020)},
            {{2019, LineLayout::RS}, &AnexoRgf1Estados::rsAgrupamento()},
            {{2020, LineLayout::RS}, &AnexoRgf1Estados::rsAgrupamento()},
    };
    // Null when the settings resolve to no layout, or to one the catalog lacks. The catalog is
    // checked first, so a layout without routines is never summed in memory.
    const std::optional<LineLayoutKey> key = layout(settings);
    if (!key || !findLineLayout(programLayouts(), key))
        return nullptr;
    const auto agrupamento = agrupamentos.find(*key);
    // A key held by the catalog but missing from this map also gives null.
    return agrupamento == agrupamentos.end() ? nullptr : agrupamento->second;
}
