#pragma once

#include "reports/AnexoModulo.h"
#include "reports/AnexoTotais.h"
#include "reports/TdmRelEnsino.h"

#include "platform/dataset/ClientDataSet.h"

// Anexo III (health, ASPS) as printed.
struct TotaisAnexo3
{
    BaseReceita receita;
    DespesaSaude despesa;
};

// The report module of the health screen: the datasets of the annex statements for code "S",
// the pension and yield deductions and the report.
class TdmRelSaude : public AnexoModulo
{
public:
    TdmRelSaude(Tdm &dm, Impressao impressao);

    static inline const QString tituloAnexo3
            = QStringLiteral("Anexo III - ÍNDICES CONSTITUCIONAIS REFERENTES À SAÚDE (ASPS)");

    ClientDataSet cdsAnexo3_Rec;
    ClientDataSet cdsAnexo3_RecFonte;
    ClientDataSet cdsAnexo3_Desp;

    TotaisAnexo3 calculaAnexo3();
    void imprimeAnexo3();
};
