#include "reports/AnexoTotais.h"

#include "reports/AnexoValor.h"

using namespace AnexoValor;

DespesaEnsino DespesaEnsino::calcula(const Decimal &subtotalI, const Decimal &retornoFundeb,
                                     const Decimal &despLiqRendim, const Decimal &baseReceita)
{
    DespesaEnsino bloco;
    bloco.subtotalI = subtotalI;
    // A negative return is a loss, and fundeb = menos(return) adds it to subtotal II: a return of
    // -1.000 gives +1.000. A zero or positive return takes the PLUS caption and is subtracted.
    bloco.legendaFundeb
            = retornoFundeb < Decimal()
                      ? QStringLiteral("(+) Perda com o FUNDEB")
                      : QStringLiteral("(-) Despesa liquidada com recursos do PLUS do FUNDEB");
    bloco.fundeb = menos(retornoFundeb);
    bloco.subtotalII = mais(subtotalI, bloco.fundeb);
    bloco.rendimentos = despLiqRendim;
    bloco.subtotalIII = mais(bloco.subtotalII, despLiqRendim);
    bloco.percentual = AnexoValor::percentual(bloco.subtotalIII, baseReceita);
    return bloco;
}

DespesaSaude DespesaSaude::calcula(const Decimal &subtotalI, const Decimal &gastosAposen,
                                   const Decimal &despLiqRendiASPS, const Decimal &baseReceita)
{
    DespesaSaude bloco;
    bloco.subtotalI = subtotalI;
    bloco.aposentadorias = gastosAposen;
    bloco.subtotalII = mais(subtotalI, gastosAposen);
    bloco.rendimentos = despLiqRendiASPS;
    bloco.subtotalIII = mais(bloco.subtotalII, despLiqRendiASPS);
    bloco.percentual = AnexoValor::percentual(bloco.subtotalIII, baseReceita);
    return bloco;
}

SuperavitFundeb SuperavitFundeb::calcula(const Decimal &retornoFundebANT,
                                         const Decimal &despLiqRendimANT)
{
    SuperavitFundeb bloco;
    bloco.rendimentos = menos(despLiqRendimANT);
    bloco.plus = retornoFundebANT > Decimal() ? retornoFundebANT : Decimal();
    bloco.totalVI = mais(bloco.rendimentos, bloco.plus);
    // parte rounds 5 % of the total half away from zero, so a totalVI of 10.000 gives a limite of
    // 500.
    bloco.limite = parte(bloco.totalVI, 5);
    return bloco;
}
