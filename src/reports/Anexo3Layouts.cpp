#include "TDmMontaAnexo3.h"

#include "reports/Anexo3Padrao.h"

// The RREO annex III layouts of the program, by layout year and layout. Each layout adds its
// routines here.
const Anexo3Catalog &TDmMontaAnexo3::programLayouts()
{
    static const Anexo3Catalog catalog {
            {{2019, LineLayout::Padrao}, Anexo3Padrao::padrao2019()},
            {{2020, LineLayout::Padrao}, Anexo3Padrao::padrao2020()},
    };
    return catalog;
}
