#pragma once

#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Decimal.h"
#include "platform/report/TablePipeline.h"

#include <QSet>
#include <QString>

#include <functional>
#include <memory>

class Band;
class Report;
class Tdm;

// "ANEXO IV - DEMONSTRATIVO DA DÍVIDA CONSOLIDADA LÍQUIDA" of the whole municipality but its
// legislative entities, up to the end of a four-month period or half-year: the consolidated
// debt (block 1), the cash and financial assets deducted from it (block 2), the net debt
// III = I - II and the other obligations (block 3), with the shortfall when the deductions
// are negative. The totals are computed before the report is laid out.
class TDMRGF_DividaConsolidada
{
public:
    using Impressao = std::function<void(Report &)>;

    // The block totals, the net debt and the shortfall (negative or zero).
    struct Totais
    {
        Decimal FTotalGrupo1;
        Decimal FTotalGrupo2;
        Decimal FTotalGrupo3;
        Decimal FTotalGeral;
        Decimal FTotalInsuf;

        // FTotalGeral and FTotalInsuf from the debt I and the deductions II.
        void calculaLiquida();
    };

    explicit TDMRGF_DividaConsolidada(Tdm &dm);
    ~TDMRGF_DividaConsolidada();

    // The accounting year, carried for the caller: a blank text takes the client's MEXER.
    QString Ano() const { return FAno; }
    void SetAno(const QString &ano);
    // "S" half-years, "N" four-month periods; Combo: the period number "1", "2" or "3".
    QString Semestre = QStringLiteral("N");
    QString Combo;

    // QUADRO, TITULO, BALCO, TITCO, SALDO of the last print, block after block.
    ClientDataSet CdsDiv;

    const Totais &totais() const { return m_totais; }

    // Computes and hands the report to impressao.
    void Imprimir(const Impressao &impressao);
    // Opens the listing and the totals and computes the net debt.
    void abre();
    // The report of the last abre(); computes first when there is none.
    Report &Relatorio();

    // The last month of the period: "04", "08" or "12"; "06" or "12" for half-years.
    static int mesLimite(const QString &semestre, const QString &combo);
    static QString sqlListagem();
    static QString sqlTotais();

private:
    void leTotais();
    void preparaLinhas();
    void monta();
    void montaGrupo(Report &report);
    void montaCabecalhoGrupo(Band &header);
    void montaRodapeGrupo(Band &footer);
    void montaRodape(Report &report);

    Tdm &m_dm;
    QString FAno;
    Totais m_totais;
    std::unique_ptr<TablePipeline> m_linhas;
    std::unique_ptr<TablePipeline> m_resumo;
    std::unique_ptr<Report> m_relatorio;
    int m_quadro = 0;
    // The blocks with at least one line, and so with a footer.
    QSet<int> m_quadrosListados;
};
