#pragma once

#include <QString>

class Report;
class ReportPipeline;
struct TotaisAnexo5;

// The pipelines of annex V's summary: the revenue base, the pay settled this year and the
// unpaid pay.
struct PipelinesAnexo5
{
    ReportPipeline *receita = nullptr;
    ReportPipeline *despesa = nullptr;
    ReportPipeline *restos = nullptr;
};

// The layout of annex V: the month table (inciso VI) and, in the summary, the revenue base, the
// councillors' pay and the check of the 5 % limit (inciso VII).
class Anexo5Layout
{
public:
    Anexo5Layout() = delete;

    // faixa: the bracket's text printed under column B.
    static void meses(Report &report, const QString &faixa);
    static void resumo(Report &report, const PipelinesAnexo5 &pipelines,
                       const TotaisAnexo5 &totais);
};
