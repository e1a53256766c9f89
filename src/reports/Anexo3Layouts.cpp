/*
 * Maps each pair of layout year and LineLayout to the statement, row and sum routines of that
 * layout. The catalog holds the standard national layout and the SP, RS, GO, PI and RO layouts,
 * each for 2019 and 2020.
 */
#include "TDmMontaAnexo3.h"

#include "reports/Anexo3Estados.h"
#include "reports/Anexo3Padrao.h"

// The RREO annex III layouts of the program, by layout year and layout. Each layout adds its
// routines here.
const Anexo3Catalog &TDmMontaAnexo3::programLayouts()
{
    // The function-local static is built on the first call, and every later call returns a
    // reference to the same map, so each factory such as Anexo3Padrao::padrao2019 runs only once.
    static const Anexo3Catalog catalog {
            {{2019, LineLayout::Padrao}, Anexo3Padrao::padrao2019()},
            {{2020, LineLayout::Padrao}, Anexo3Padrao::padrao2020()},
            {{2019, LineLayout::SP}, Anexo3Estados::sp2019()},
            {{2020, LineLayout::SP}, Anexo3Estados::sp2020()},
            {{2019, LineLayout::RS}, Anexo3Estados::rs2019()},
            {{2020, LineLayout::RS}, Anexo3Estados::rs2020()},
            {{2019, LineLayout::GO}, Anexo3Estados::go2019()},
            {{2020, LineLayout::GO}, Anexo3Estados::go2020()},
            {{2019, LineLayout::PI}, Anexo3Estados::pi2019()},
            {{2020, LineLayout::PI}, Anexo3Estados::pi2020()},
            {{2019, LineLayout::RO}, Anexo3Estados::ro2019()},
            {{2020, LineLayout::RO}, Anexo3Estados::ro2020()},
    };
    return catalog;
}
