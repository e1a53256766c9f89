#pragma once

#include "reports/ParamStn.h"
#include "reports/Rgf1ModuloReport.h"
#include "reports/Rgf1Trajetoria.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/report/ClientDataSetPipeline.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

class Report;
class TDM_RGF_ANEXO1;

// The print of a stored RGF annex I by its module: opens the month's stored expense and RCL rows
// for the module's scope and layout, brings the trajectory up to date, rewrites the RCL month by
// month when asked, sets the captions (once in the life of the module) and hands the report to
// the print routine.
class Rgf1Impressao
{
public:
    using Imprime = std::function<void(Report &)>;

    explicit Rgf1Impressao(TDM_RGF_ANEXO1 &modulo);
    Rgf1Impressao(const Rgf1Impressao &) = delete;
    Rgf1Impressao &operator=(const Rgf1Impressao &) = delete;

    void IMPRIMIR(const Imprime &imprime);

    // The twelve month headings, "JAN/2020" and so on, from the stored month-label row or,
    // without one, from the reference month and year.
    static QStringList titulosMeses(const std::optional<std::array<qint64, 12>> &rotulos, int mes,
                                    int ano);

    ClientDataSet cdsDespesaPessoal;
    ClientDataSet cdsRCL;
    ClientDataSet cdsDTPDetail;
    ClientDataSet cdsTrajetoria;
    Rgf1ModuloReport &relatorio() { return m_relatorio; }

private:
    void abre(ClientDataSet &rows, const QString &tipoRelatorio);
    void atualizaTrajetoria();
    void rclDetalhada();
    void RelatorioBeforePrint();
    std::optional<std::array<qint64, 12>> rotulosMeses();
    QString poder();
    std::optional<QString> notaExplicativa();
    std::optional<QString> errata();
    Rgf1ModuloReport::Trajetoria trajetoria();
    bool linhaVisivel() const;
    Rgf1Trajetoria::Contexto contextoTrajetoria() const;
    QString condicaoEscopo() const;

    TDM_RGF_ANEXO1 &m_modulo;
    ClientDataSetPipeline ppDBDespesaPessoal;
    ClientDataSetPipeline ppDBRCL;
    ClientDataSetPipeline ppDBDTPDetail;
    ClientDataSetPipeline ppDBTrajetoria;
    Rgf1ModuloReport m_relatorio;
    ParamStn m_paramStn;
    bool passou = false;
};
