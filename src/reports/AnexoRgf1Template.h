#pragma once

#include "reports/AnexoRgf1Agrupamento.h"
#include "reports/TDmMontaAnexoRgf1.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

// The settlement statement of an RGF annex I expense row: per month of settlement ("01" to
// "12") the settled amount of the commitments that match the row's condition, for the months
// whose number compares with filtroAno to mesReferencia, and a row "RE" with the row's
// unprocessed payables (commitments dated in the year of FILTRO_RESTOS less their settlements
// dated in that year). Conditions are written over the commitment B and its allocation C.
namespace AnexoRgf1Template {

// condicao: the row's condition (without the " AND (...)" around it); apuracao: the
// competence restriction or empty. The entity condition is the statement's FILTRO_EMPRESA.
QString liquidacao(const AnexoRgf1Statement &statement, const QString &condicao,
                   const QString &apuracao);

// The condition of a row read by the settlement statement, and whether the competence
// restriction applies to its months.
struct Liquidacao
{
    QString condicao;
    bool apuracao = false;
};

// The settlement statement of the row, its competence restriction taken from the settings.
QString liquidacao(const AnexoRgf1Statement &statement, const Liquidacao &linha);

// The rows of a layout read by the settlement statement, summed instead from the year's
// settlements grouped by what their conditions test. liquidacaoDaLinha gives a row's condition,
// or none for a row with a statement of another shape; a condition whose text holds more than
// LIKE tests on the nature codes and resources leaves its row with its own statement too.
AnexoRgf1Agrupamento
agrupamento(std::function<std::optional<Liquidacao>(const AnexoRgf1Statement &)> liquidacaoDaLinha);

// The settlement statement with an amount deducted from each month's settled sum (deducao, an
// SQL term beginning with its minus sign, or empty) and no competence restriction; its "RE" row
// is the plain one.
QString liquidacaoDeduzida(const AnexoRgf1Statement &statement, const QString &condicao,
                           const QString &deducao);

// Per month of entry the collections of the revenue lines Y matching receita plus the entries of
// the deduction lines matching deducao (over the deduction line Y and the line X it deducts),
// and an "RE" row of 0. The entity condition is written over Y.
QString receita(const AnexoRgf1Statement &statement, const QString &receita,
                const QString &deducao);

// Only commitments whose competence date lies before the first month of the twelve-month
// window: 1 January of the year for December, else the month after the reference month of the
// previous year.
QString apuracao(const AnexoRgf1Settings &settings);
QDate inicioApuracao(const AnexoRgf1Settings &settings);

} // namespace AnexoRgf1Template
