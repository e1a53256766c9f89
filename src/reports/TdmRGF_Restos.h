#pragma once

#include "reports/RgfModulo.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/report/ClientDataSetPipeline.h"
#include "platform/report/TablePipeline.h"

#include <QString>

#include <functional>
#include <memory>

class QDate;
class Tdm;

// "ANEXO VII - DEMONSTRATIVO DOS RESTOS A PAGAR" of one branch: the obligations to pass
// contributions to the pension scheme (every account under the two prefixes, 0 without
// movements), the unpaid commitments processed and not processed by resource, split into
// earlier years and the current one, at 31 December of the accounting year, and the cash by
// resource.
class TdmRGF_Restos : public RgfModulo
{
public:
    using Impressao = std::function<void(Report &)>;

    explicit TdmRGF_Restos(Tdm &dm);
    ~TdmRGF_Restos() override;

    ClientDataSet cdsRepasse;
    ClientDataSet cdsRestos;
    ClientDataSet cdsDisp;

    // Opens the three lists of the branch at that radio position and hands the report over.
    void imprimir(int tipoEntidade, const Impressao &impressao);

    void abre(RgfRamo ramo) override;
    Report &Relatorio() override;

    static QString sqlRepasse(RgfRamo ramo);
    // The cut-off date of the amounts payable is the parameter CORTE.
    static QString sqlRestos(RgfRamo ramo);
    static QString sqlDisp(RgfRamo ramo);
    // 31 December of the open accounting year.
    static QDate corte(Tdm &dm);

private:
    void monta();

    Tdm &m_dm;
    ClientDataSetPipeline m_pipeRepasse;
    ClientDataSetPipeline m_pipeRestos;
    ClientDataSetPipeline m_pipeDisp;
    // One record, so that the detail band with the three lists prints once.
    TablePipeline m_umaVez;
    QString m_entidade;
    std::unique_ptr<Report> m_relatorio;
};
