#pragma once

#include "reports/AnexoModulo.h"
#include "reports/AnexoTotais.h"

#include "platform/dataset/ClientDataSet.h"

// The revenue base of an annex: the revenue group's SUBTOTAL and the annex's share (TOTAL I),
// and the base by resource (TOTAL II).
struct BaseReceita
{
    Decimal subtotal;
    Decimal totalI;
    Decimal totalII;
};

// Anexo I (education, MDE+FUNDEB) as printed.
struct TotaisAnexo1
{
    BaseReceita receita;
    DespesaEnsino despesa;
};

// Anexo II (FUNDEB) as printed: TOTAL IV and its 60 % base, TOTAL V and its share, the
// previous year's surplus and TOTAL VII, the expense paid from that surplus.
struct TotaisAnexo2
{
    BaseReceita receita;
    DespesaEnsino despesa;
    Decimal totalIV;
    Decimal base60;
    Decimal totalV;
    Decimal percentualV;
    SuperavitFundeb anterior;
    int anoAnterior = 0;
    Decimal totalVII;
};

// The report module of the education screen: the datasets of the annex statements for codes
// "E" (Anexo I) and "F", "F60" and "F60_1" (Anexo II), their totals and the two reports.
class TdmRelEnsino : public AnexoModulo
{
public:
    // Whether the database of a year opens; the previous year's figures are read only then.
    using BaseDisponivel = std::function<bool(int ano)>;

    TdmRelEnsino(Tdm &dm, Impressao impressao, BaseDisponivel baseDisponivel);

    ClientDataSet cdsAnexo1_Rec;
    ClientDataSet cdsAnexo1_RecFonte;
    ClientDataSet cdsAnexo1_Desp;
    ClientDataSet cdsAnexo2_Rec;
    ClientDataSet cdsAnexo2_RecFonte;
    ClientDataSet cdsAnexo2_Desp;
    ClientDataSet cdsAnexo2_Rec60;
    ClientDataSet cdsAnexo2_Desp60;
    ClientDataSet cdsAnexo2_DespSuperavit;

    // Open the datasets of the annex and compute its totals.
    TotaisAnexo1 calculaAnexo1();
    TotaisAnexo2 calculaAnexo2();
    void imprimeAnexo1();
    void imprimeAnexo2();

private:
    BaseReceita abreBase(ClientDataSet &receita, ClientDataSet &fonte, const QString &anexo);
    DespesaEnsino abreDespesa(ClientDataSet &despesa, const QString &anexo,
                              const Decimal &baseReceita);
    SuperavitFundeb exercicioAnterior();

    BaseDisponivel m_baseDisponivel;
};
