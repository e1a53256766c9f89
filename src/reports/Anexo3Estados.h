#pragma once

#include "reports/TDmMontaAnexo3.h"

// The layouts of RREO annex III that the state audit courts of SP, RS, GO, PI and RO ask for,
// 2019 and 2020: rows, total formulas and the revenue codes of each row. SP and RS use the
// statement without forecast, GO, PI and RO the one with forecast.
namespace Anexo3Estados {

Anexo3LayoutRoutines sp2019();
Anexo3LayoutRoutines sp2020();
Anexo3LayoutRoutines rs2019();
Anexo3LayoutRoutines rs2020();
Anexo3LayoutRoutines go2019();
Anexo3LayoutRoutines go2020();
Anexo3LayoutRoutines pi2019();
Anexo3LayoutRoutines pi2020();
Anexo3LayoutRoutines ro2019();
Anexo3LayoutRoutines ro2020();

} // namespace Anexo3Estados
