#pragma once

#include "platform/report/Report.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

class Band;
class ReportPipeline;

// The full RGF annex I statement as the module prints it: A4 landscape; the header with the
// entity, the title, the period, the annex caption, the unit and the coat of arms; the expense
// lines with twelve months, total and unprocessed payables; the percentage line and the RCL
// month by month (detailed RCL) or the RCL and limit lines with their amount and percentage;
// the fixed notes, the trajectory table, the explanatory note and one signature region over the
// signatories; the erratum in the page footer.
class Rgf1ModuloReport
{
public:
    struct Pipelines
    {
        ReportPipeline *despesa = nullptr;
        ReportPipeline *rcl = nullptr;
        ReportPipeline *dtpDetail = nullptr;
        ReportPipeline *trajetoria = nullptr;
        ReportPipeline *assinaturas = nullptr;
    };

    struct Cabecalho
    {
        QString titulo;
        QString periodo;
        QString poder;
        QString unidade;
        bool brasao = false;
    };

    // The captions of the trajectory table shown: the maximum limit, then year and period label
    // of each period.
    struct Trajetoria
    {
        int periodos = 0;
        QString limite;
        std::array<QString, 3> anos;
        std::array<QString, 3> periodosRotulo;
    };

    explicit Rgf1ModuloReport(const Pipelines &pipelines);

    Report &report() { return m_report; }

    void setCabecalho(const Cabecalho &cabecalho);
    // The twelve month headings of the expense and of the detailed RCL tables.
    void setTitulosMeses(const QStringList &titulos);
    // Shown with a text, hidden without one.
    void setNota(const std::optional<QString> &nota);
    void setErrata(const std::optional<QString> &errata);
    void setRclDetalhada(bool detalhada);
    void setTrajetoria(const Trajetoria &trajetoria);
    void setAssinaturas(const std::array<bool, 5> &assina);
    // Asked per expense row; a row it refuses is not printed.
    void setLinhaVisivel(const std::function<bool()> &visivel) { m_linhaVisivel = visivel; }

    // The signature region printed for the signatories' flags ASSINA1 to ASSINA5.
    static QString regiaoAssinatura(const std::array<bool, 5> &assina);

    static const QStringList notas;

private:
    void addCabecalho();
    void addRodape();
    void addDespesa(ReportPipeline *pipeline);
    void addPercentual(ReportPipeline *pipeline);
    void addRclMensal(ReportPipeline *pipeline);
    void addRcl(ReportPipeline *pipeline);
    void addResumo(Band &summary, const Pipelines &pipelines);
    Band &resumo();

    Report m_report;
    std::function<bool()> m_linhaVisivel;
};
