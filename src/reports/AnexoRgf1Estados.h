#pragma once

#include "reports/TDmMontaAnexoRgf1.h"

struct AnexoRgf1Agrupamento;

// The state layouts of RGF annex I: RO, MA and PI (the standard layouts with extra deductions),
// GO (a short statement), SP and RS (statements over the commitment's own nature code).
namespace AnexoRgf1Estados {

AnexoRgf1LayoutRoutines ro2019();
AnexoRgf1LayoutRoutines ro2020();
AnexoRgf1LayoutRoutines ma2019();
AnexoRgf1LayoutRoutines ma2020();
AnexoRgf1LayoutRoutines pi2019();
AnexoRgf1LayoutRoutines pi2020();
AnexoRgf1LayoutRoutines go2019();
AnexoRgf1LayoutRoutines go2020();
AnexoRgf1LayoutRoutines sp2019();
AnexoRgf1LayoutRoutines sp2020();
AnexoRgf1LayoutRoutines rs();
// The lines of each layout summed from the grouped settlements, for the layout year 2019 or
// 2020.
const AnexoRgf1Agrupamento &roAgrupamento(int ano);
const AnexoRgf1Agrupamento &maAgrupamento(int ano);
const AnexoRgf1Agrupamento &piAgrupamento(int ano);
const AnexoRgf1Agrupamento &goAgrupamento(int ano);
const AnexoRgf1Agrupamento &spAgrupamento(int ano);
const AnexoRgf1Agrupamento &rsAgrupamento();

} // namespace AnexoRgf1Estados
