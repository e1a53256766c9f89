#pragma once

#include "reports/TDmMontaAnexoRgf1.h"

#include <QString>

// The national treasury's standard layouts of RGF annex I, 2019 and 2020, and the standard
// expense conditions that the state layouts reuse.
namespace AnexoRgf1Padrao {

AnexoRgf1LayoutRoutines padrao2019();
AnexoRgf1LayoutRoutines padrao2020();

QString GetFiltroPadrao2019(const AnexoRgf1Statement &statement);
QString GetFiltroPadrao2020(const AnexoRgf1Statement &statement);

// The condition of a standard 2019 expense row (3 to 14) in the current year's codes or the
// previous year's; empty for another row. Row 15 depends on the entity scope: see
// GetFiltroPadrao2019.
QString condicao2019(int codigoLinha, bool filtroAnoAtual);

// The standard condition number 1 to 11 of 2020 and, for number 10 only, the competence
// restriction; both empty for another number.
struct FiltroComum
{
    QString vFiltroComum;
    QString vFiltroApuracao;
};
FiltroComum filtrosComuns2020(int codigoLinha, bool filtroAnoAtual,
                              const AnexoRgf1Settings &settings);

// The standard rows: the expense rows 1 to 16 with the month-label row, then the RCL and limit
// rows of the year.
void SetLinhasPadrao2019(AnexoRgf1Rows &rows);
void SetLinhasPadrao2020(AnexoRgf1Rows &rows);
// The totals of both years: 2, 6, 1, 11 and 16.
void SetSomaPadrao2019(AnexoRgf1Sums &sums);

} // namespace AnexoRgf1Padrao
