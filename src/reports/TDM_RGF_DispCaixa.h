#pragma once

#include "reports/RgfModulo.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/report/ClientDataSetPipeline.h"

#include <QString>

#include <functional>
#include <memory>

class Band;
class Tdm;

// "ANEXO III - DEMONSTRATIVO DA DISPONIBILIDADE DE CAIXA": the balance of every cash movement
// of the branch's bank accounts, one line per resource and court account, with a grand total.
// There is no period: every movement of the open database counts.
class TDM_RGF_DispCaixa : public RgfModulo
{
public:
    using Impressao = std::function<void(Report &)>;

    explicit TDM_RGF_DispCaixa(Tdm &dm);
    ~TDM_RGF_DispCaixa() override;

    RgfRamo FTipoEntidade = RgfRamo::Executivo;
    // FONCODIGO, BALCO_TCE, TITCO, TOTAL of the last print.
    ClientDataSet CdsDisp;

    // Opens the query of FTipoEntidade and hands the report to impressao.
    void IMPRIMIR(const Impressao &impressao);

    void abre(RgfRamo ramo) override;
    Report &Relatorio() override;

    static QString sql(RgfRamo ramo);

private:
    void monta();
    void montaColunas(Band &header);
    void montaLinha(Band &detail);
    void montaTotal(Band &summary);

    Tdm &m_dm;
    ClientDataSetPipeline PipeDisp;
    QString m_entidade;
    std::unique_ptr<Report> m_relatorio;
};
