#pragma once

#include "reports/AnexoRgf1Template.h"
#include "reports/TDmMontaAnexoRgf1.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

struct AnexoRgf1RowDef;

// The national treasury's standard layouts of RGF annex I, 2019 and 2020, and the standard
// expense conditions that the state layouts reuse.
namespace AnexoRgf1Padrao {

AnexoRgf1LayoutRoutines padrao2019();
AnexoRgf1LayoutRoutines padrao2020();

QString GetFiltroPadrao2019(const AnexoRgf1Statement &statement);
QString GetFiltroPadrao2020(const AnexoRgf1Statement &statement);

// The condition of a standard 2019 expense row (3 to 15) in the current year's codes or the
// previous year's; empty for another row. Row 15 of the previous year depends on the entity
// scope and is empty here: see GetFiltroPadrao2019.
QString condicao2019(int codigoLinha, bool filtroAnoAtual);

// The condition of a standard expense row read by the settlement statement, in the
// statement's year; none for another row and for the previous year's row 15 of 2019 in a
// scope with the RPPS, which reads other entities (GetFiltroPadrao2019 gives its statement).
std::optional<AnexoRgf1Template::Liquidacao> liquidacao2019(const AnexoRgf1Statement &statement);
std::optional<AnexoRgf1Template::Liquidacao> liquidacao2020(const AnexoRgf1Statement &statement);

// The standard rows summed from the grouped settlements.
const AnexoRgf1Agrupamento &agrupamento2019();
const AnexoRgf1Agrupamento &agrupamento2020();

// The standard rows: the expense rows 1 to 16 with the month-label row, then the RCL and limit
// rows of the year.
void SetLinhasPadrao2019(AnexoRgf1Rows &rows);
void SetLinhasPadrao2020(AnexoRgf1Rows &rows);
// The standard rows of the year (2019, or 2020 for a later year) with extra rows inserted after
// row 15, which moves to level 2 nivel2Linha15; every later row's code (not the month-label
// row's) moves on by the number of extra rows.
void SetLinhasPadraoEstendidas(AnexoRgf1Rows &rows, int ano,
                               const std::vector<AnexoRgf1RowDef> &extras, int nivel2Linha15);
// The totals of both years: 2, 6, 1, 11 and 16.
void SetSomaPadrao2019(AnexoRgf1Sums &sums);

// The LIKE tests of the standard pattern lists, in list order: L1 to L6 on the national code,
// M1 to M6 each entry on its own code; M1's five exceptions as NOT LIKE tests.
QStringList testesL(int lista);
QStringList testesM(int lista);
QStringList excecoesM1();
// The parenthesised OR of the tests.
QString qualquer(const QStringList &testes);
// A LIKE test on the national code.
QString nacionalComo(const char *like);

} // namespace AnexoRgf1Padrao
