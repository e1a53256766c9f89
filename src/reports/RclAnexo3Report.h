#pragma once

#include "platform/report/Report.h"

#include <QString>

class ClientDataSet;
class ReportPipeline;

// The one-column print of RREO annex III: A4 portrait, the client's header (logo, name, address,
// CNPJ), "MODELO 1 - DEMONSTRATIVO DA RECEITA CORRENTE LÍQUIDA", the period, then per row the
// caption and the twelve-month TOTAL. Codes 1, 3, 50, 51, 52 and 54 (the headings and results)
// print bold.
class RclAnexo3Report
{
public:
    // rows: the statement's rows, read by the detail band; cliente and logotipo: the client
    // record and the logo (none prints when showLogo is false).
    RclAnexo3Report(ClientDataSet &rows, ReportPipeline &rowsPipeline, ReportPipeline &cliente,
                    ReportPipeline &logotipo, bool showLogo, const QString &periodo);

    Report &report() { return m_report; }

    // True for the codes that print bold.
    static bool emphasised(int codigo);

private:
    void addHeader(bool showLogo, const QString &periodo);
    void addDetail();

    ClientDataSet &m_rows;
    Report m_report;
};
