#pragma once

#include "reports/TDmMontaAnexoRgf1.h"

#include <QString>

#include <cstddef>

// One row of an RGF annex I layout as data: code, levels, print style, kind and caption.
struct AnexoRgf1RowDef
{
    int codigo;
    int nivel1;
    int nivel2;
    int nivel3;
    const char *tipoImpressao;
    const char *filtro;
    const char16_t *descricao;
};

namespace AnexoRgf1RowDefs {

inline void insert(AnexoRgf1Rows &rows, const AnexoRgf1RowDef &row)
{
    rows.InsereLinhas(row.nivel1, row.nivel2, row.nivel3, row.codigo,
                      QString::fromUtf16(row.descricao), QString::fromLatin1(row.filtro),
                      QString::fromLatin1(row.tipoImpressao));
}

template<std::size_t N>
void insert(AnexoRgf1Rows &rows, const AnexoRgf1RowDef (&table)[N])
{
    for (const AnexoRgf1RowDef &row : table)
        insert(rows, row);
}

} // namespace AnexoRgf1RowDefs
