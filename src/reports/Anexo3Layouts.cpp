#include "TDmMontaAnexo3.h"

// The RREO annex III layouts of the program, by layout year and layout. Each layout adds its
// routines here.
const Anexo3Catalog &TDmMontaAnexo3::programLayouts()
{
    static const Anexo3Catalog catalog;
    return catalog;
}
