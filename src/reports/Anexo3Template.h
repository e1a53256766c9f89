#pragma once

#include "reports/Anexo3Condition.h"

#include <QString>

// The statements of a revenue row of RREO annex III. They yield per month (MES "01" to "12")
// the collections of the row's revenue lines less the deduction records that deduct them
// (VALOR), for the months whose number compares with filtroAno ("<=" or ">=") to mesReferencia.
namespace Anexo3Template {

// Adds a row with an empty MES whose VALOR_DOTACAO is the updated forecast: the initial
// forecast of the row's lines plus their forecast alterations up to mesReferencia.
QString comPrevisao(const Anexo3Condition &condition, const QString &filtroAno,
                    const QString &mesReferencia);

// Months only; no forecast row.
QString semPrevisao(const Anexo3Condition &condition, const QString &filtroAno,
                    const QString &mesReferencia);

} // namespace Anexo3Template
