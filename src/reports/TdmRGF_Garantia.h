#pragma once

#include "reports/RgfModulo.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/report/ClientDataSetPipeline.h"
#include "platform/report/TablePipeline.h"

#include <QString>

#include <functional>
#include <memory>

class Tdm;

// "ANEXO V - DEMONSTRATIVO DAS GARANTIAS E CONTRAGARANTIAS DE VALORES" of one branch: the
// analytic control accounts of the guarantees and of the counter-guarantees granted, each with
// its balance over every movement of the open database, and one total per list. Both selects
// of a list carry GRUPO 1, so each list is one group headed by its first row in account order.
class TdmRGF_Garantia : public RgfModulo
{
public:
    using Impressao = std::function<void(Report &)>;

    explicit TdmRGF_Garantia(Tdm &dm);
    ~TdmRGF_Garantia() override;

    // GRUPO, NOMEGRUPO, NOMEGRUPO1, BALCO, TITCO, VALOR of the last print.
    ClientDataSet cdsGarantia;
    ClientDataSet cdsContrGar;

    // Opens both lists of the branch at that radio position and hands the report to impressao.
    void imprimir(int tipoEntidade, const Impressao &impressao);

    void abre(RgfRamo ramo) override;
    Report &Relatorio() override;

    enum class Lista { Garantias, Contragarantias };
    static QString sql(Lista lista, RgfRamo ramo);

private:
    void monta();

    Tdm &m_dm;
    ClientDataSetPipeline m_pipeGarantia;
    ClientDataSetPipeline m_pipeContrGar;
    // One record, so that the detail band with the two lists prints once.
    TablePipeline m_umaVez;
    QString m_entidade;
    std::unique_ptr<Report> m_relatorio;
};
