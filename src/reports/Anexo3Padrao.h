#pragma once

#include "reports/Anexo3Condition.h"
#include "reports/LineRow.h"
#include "reports/TDmMontaAnexo3.h"

// The national treasury's standard layouts of RREO annex III, 2019 and 2020: rows, total
// formulas and the revenue codes of each row. Both use the statement with forecast.
namespace Anexo3Padrao {

Anexo3LayoutRoutines padrao2019();
Anexo3LayoutRoutines padrao2020();

// The statement of a revenue row of each year.
QString GetFiltroPadrao2019(const Anexo3Statement &statement);
QString GetFiltroPadrao2020(const Anexo3Statement &statement);

// The condition of a standard 2020 row by its kind (1 to 25: row 3 is kind 1 ... row 32 kind
// 25), in the current year's code plan or the previous year's; the 2020 state layouts GO, PI
// and RO take their standard rows from here. An unknown kind has empty texts.
Anexo3Condition FiltroLinhaPadrao2020(int kind, bool filtroAnoAtual,
                                      const Anexo3Settings &settings);

// The condition of a row of the standard 2019 layout, in the current year's code plan or the
// previous year's; the 2019 state layouts GO, PI and RO take some of their rows from here.
Anexo3Condition FiltroLinhaPadrao2019(const Anexo3Statement &statement);

// The row of the standard layout of that year with that code (0: the month-label row), for the
// state layouts that take it over; a row without caption for a code the year does not have.
LineRow::Line linhaPadrao(int ano, int codigo);
void insere(Anexo3Rows &rows, const LineRow::Line &line);

// The kind of FiltroLinhaPadrao2020 for a row of the standard 2020 layout; 0 for a row without
// one.
int kindOfLine2020(int codigoLinha);

} // namespace Anexo3Padrao
