#pragma once

#include "reports/AnexoModulo.h"

#include "platform/dataset/ClientDataSet.h"

// RREO annex IV as printed: total I (capital expenses less the loans-granted deductions),
// total II (credit-operation revenue) and the credit operations that exceeded the capital
// expenses (II - I, never below 0).
struct TotaisAnexo4
{
    Decimal totalI;
    Decimal totalII;
    Decimal excesso;
};

// The report module of RREO annex IV: the settled capital expenses of the entity (or of every
// entity) and the credit-operation revenue of the whole municipality over the period.
class TdmAnexo4 : public AnexoModulo
{
public:
    TdmAnexo4(Tdm &dm, Impressao impressao);

    static inline const QString titulo
            = QStringLiteral("ANEXO IV - RECEITAS DE OPERAÇÕES DE CRÉDITO E DESPESAS DE CAPITAL");

    ClientDataSet cdsAnexo4_Desp;
    ClientDataSet cdsAnexo4_Rec;
    // Total I of the last print.
    Decimal totalDespCapital;

    // The capital-expense lines and the loans-granted deductions: GRUPO, TIPO, CATEC, NOME,
    // VALORLIQ. Every capital-expense line carries the whole category-4 total.
    static NamedStatement sqlDespesa(const AnexoPeriodo &periodo);

    // Opens both lists and computes the totals.
    TotaisAnexo4 calculaAnexo4();
    void imprimeAnexo4();
};
