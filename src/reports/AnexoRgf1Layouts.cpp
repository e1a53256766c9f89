#include "TDmMontaAnexoRgf1.h"

// The RGF annex I layouts of the program, by layout year and layout. Each layout adds its
// routines here.
const AnexoRgf1Catalog &TDmMontaAnexoRgf1::programLayouts()
{
    static const AnexoRgf1Catalog catalog;
    return catalog;
}
