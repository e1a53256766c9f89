#include "TDmMontaAnexoRgf1.h"

#include "reports/AnexoRgf1Padrao.h"

// The RGF annex I layouts of the program, by layout year and layout. Each layout adds its
// routines here; the state layouts (SP, RO, GO, PI, MA, RS) follow the standard ones.
const AnexoRgf1Catalog &TDmMontaAnexoRgf1::programLayouts()
{
    static const AnexoRgf1Catalog catalog {
            {{2019, LineLayout::Padrao}, AnexoRgf1Padrao::padrao2019()},
            {{2020, LineLayout::Padrao}, AnexoRgf1Padrao::padrao2020()},
    };
    return catalog;
}
