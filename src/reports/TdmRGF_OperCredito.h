#pragma once

#include "reports/RgfModulo.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Decimal.h"
#include "platform/report/ClientDataSetPipeline.h"
#include "platform/report/TablePipeline.h"

#include <QString>

#include <functional>
#include <memory>

class Tdm;

// "ANEXO VI - DEMONSTRATIVO DAS OPERAÇÕES DE CRÉDITO" of one branch and the whole accounting
// year: the credit-operation revenue (I), the related balance-sheet accounts (II), III = I + II,
// the revenue-anticipation operations (IV) and the other operations of the consolidated debt
// (V balance-sheet, VI revenue, VII = V + VI). The totals are taken from the datasets before
// the report is laid out, so every rendering shows the same figures.
class TdmRGF_OperCredito : public RgfModulo
{
public:
    using Impressao = std::function<void(Report &)>;

    struct Totais
    {
        Decimal totalOperCred; // I: every revenue row, internal and external
        Decimal totalContasPatrim; // II
        Decimal totalARO; // IV
        Decimal totalPatriOutros; // V
        Decimal totalOperCredOutros; // VI

        Decimal limite() const; // III = I + II
        Decimal outrasOperacoes() const; // VII = V + VI
    };

    explicit TdmRGF_OperCredito(Tdm &dm);
    ~TdmRGF_OperCredito() override;

    ClientDataSet cdsOperCred;
    ClientDataSet cdsOperCredOutros;
    ClientDataSet cdsPatri;
    ClientDataSet cdsPatriOutros;

    const Totais &totais() const { return m_totais; }

    // Opens the four lists of the branch at that radio position and hands the report over.
    void imprimir(int tipoEntidade, const Impressao &impressao);

    void abre(RgfRamo ramo) override;
    Report &Relatorio() override;

    // The statements; the year's bounds are the parameters INICIO and FIM.
    static QString sqlOperCred(RgfRamo ramo);
    static QString sqlOperCredOutros(RgfRamo ramo);
    static QString sqlPatri(RgfRamo ramo);
    static QString sqlPatriOutros(RgfRamo ramo);
    // Whether a balance-sheet account, written with or without dots, is a revenue-anticipation
    // operation (ARO).
    static bool contaARO(const QString &balco);

private:
    void abreLista(ClientDataSet &lista, const QString &sql, int ano);
    void calculaTotais();
    void monta();

    Tdm &m_dm;
    ClientDataSetPipeline m_pipeOperCred;
    ClientDataSetPipeline m_pipeOperCredOutros;
    ClientDataSetPipeline m_pipePatri;
    ClientDataSetPipeline m_pipePatriOutros;
    // One record, so that the detail band with the four lists prints once.
    TablePipeline m_umaVez;
    std::unique_ptr<TablePipeline> m_resumo;
    Totais m_totais;
    QString m_entidade;
    std::unique_ptr<Report> m_relatorio;
};
