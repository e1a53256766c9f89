#pragma once

#include "reports/AnexoModulo.h"

#include "platform/dataset/ClientDataSet.h"

#include <array>

// The population bracket of annex V: the share of the state deputies' subsidy a councillor may
// earn, in percent, and the text printed under column B.
struct FaixaAnexo5
{
    int percentual = 0;
    QString texto;
};

// The totals of annex V as printed: I (revenue subtotal plus the FUNDEB loss), II (pay settled
// this year), III (unpaid pay), II + III, the 5 % limit of I and II + III as a percentage of I.
struct TotaisAnexo5
{
    Decimal totalRec;
    Decimal perdaFUNDEB;
    Decimal receitaTotal;
    Decimal totalDespesa;
    Decimal totalRestos;
    Decimal remuneracao;
    Decimal limite;
    Decimal percentual;
};

// The report module of the "Outros" screen: annex V, the councillors' pay against the two
// constitutional limits (the monthly subsidy by population bracket, the yearly pay against 5 %
// of the municipality's revenue).
class TdmRelOutros : public AnexoModulo
{
public:
    // January to December, then the 13th subsidy.
    using Quadro = std::array<Decimal, 13>;

    TdmRelOutros(Tdm &dm, Impressao impressao);

    static inline const QString titulo
            = QStringLiteral("ANEXO V - LIMITE DE REMUNERAÇÃO DOS VEREADORES");

    ClientDataSet cdsAnexo5;
    ClientDataSet cdsAnexo5_Rec;
    ClientDataSet cdsAnexo5_Desp;
    ClientDataSet cdsAnexo5_Restos;

    static FaixaAnexo5 faixa(int habitantes);

    // Rebuilds the month table (A, B = A × the bracket's share, C, D = C - B or 0), opens the
    // three lists and computes the totals.
    TotaisAnexo5 calculaAnexo5(const Quadro &subsDepEstadual, const Quadro &subsFixVereador,
                               int habitantes);
    void imprimeAnexo5(const Quadro &subsDepEstadual, const Quadro &subsFixVereador,
                       int habitantes);

private:
    void montaMeses(const Quadro &subsDepEstadual, const Quadro &subsFixVereador, int percentual);
    Decimal perdaComFUNDEB();
};
