#pragma once

#include "platform/db/Decimal.h"

#include <QString>

// The totals of the spending annexes, computed before the layout and printed as values.

// Below SUBTOTAL I of the education annexes: the FUNDEB line (minus the FUNDEB return; a loss
// when the return is negative), the yields, and the share of the revenue base applied.
struct DespesaEnsino
{
    Decimal subtotalI;
    QString legendaFundeb;
    Decimal fundeb;
    Decimal subtotalII;
    Decimal rendimentos;
    Decimal subtotalIII;
    // Valor Aplicado is SUBTOTAL III.
    Decimal percentual;

    // despLiqRendim is already negative.
    static DespesaEnsino calcula(const Decimal &subtotalI, const Decimal &retornoFundeb,
                                 const Decimal &despLiqRendim, const Decimal &baseReceita);
};

// Below SUBTOTAL I of the health annex: pensions and yields (both already negative).
struct DespesaSaude
{
    Decimal subtotalI;
    Decimal aposentadorias;
    Decimal subtotalII;
    Decimal rendimentos;
    Decimal subtotalIII;
    Decimal percentual;

    static DespesaSaude calcula(const Decimal &subtotalI, const Decimal &gastosAposen,
                                const Decimal &despLiqRendiASPS, const Decimal &baseReceita);
};

// The previous year's FUNDEB surplus and the 5 % that may be spent in the first quarter.
struct SuperavitFundeb
{
    Decimal rendimentos;
    Decimal plus;
    Decimal totalVI;
    Decimal limite;

    // A negative previous-year return counts as no plus.
    static SuperavitFundeb calcula(const Decimal &retornoFundebANT,
                                   const Decimal &despLiqRendimANT);
};
