#pragma once

#include "platform/report/Report.h"

#include <QString>

class ClientDataSet;
class ReportPipeline;

// The one-column print of the personnel-expense dialog: A4 portrait, a header with the logo, the
// page number, the entity, "ANEXO II - DEMONSTRATIVO DA DESPESA COM PESSOAL" and the period, then
// three tables one below the other: the expense lines (caption and twelve-month total), the RCL
// line, and the expense total with the limits (amount and percentage).
class Rgf1EnteReport
{
public:
    struct Pipelines
    {
        ReportPipeline *rel = nullptr;
        ReportPipeline *rcl = nullptr;
        ReportPipeline *limites = nullptr;
        ReportPipeline *logotipo = nullptr;
    };

    // rel: the expense lines read by the bold rule; entidade and periodo: the header texts.
    Rgf1EnteReport(ClientDataSet &rel, const Pipelines &pipelines, bool showLogo,
                   const QString &entidade, const QString &periodo);

    Report &report() { return m_report; }

    // The headings and totals of the expense table print bold.
    static bool emphasised(int codigo);

private:
    void addHeader(bool showLogo, const QString &entidade, const QString &periodo);
    void addExpenses(ReportPipeline *pipeline);
    void addRcl(ReportPipeline *pipeline);
    void addLimits(ReportPipeline *pipeline);

    ClientDataSet &m_rel;
    Report m_report;
};
