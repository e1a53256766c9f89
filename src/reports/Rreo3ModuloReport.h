#pragma once

#include "reports/Rreo3ModuloAjustes.h"

#include "platform/report/Report.h"

class Band;
class ClientDataSet;
class ReportPipeline;

// The module print of RREO annex III over its stored rows: A4 landscape, the statement's titles,
// period and unit, a green heading strip over the twelve months, the total and the updated
// forecast (the SP state layout: one wide total column), one row per line grouped by its print
// style (each group kept on one page and closed by a thin line), the erratum at the foot of each
// page, then the explanatory note and the signatures.
class Rreo3ModuloReport
{
public:
    // receita: the stored rows, read by the detail band; assinantes: the signatories' pipeline.
    Rreo3ModuloReport(ClientDataSet &receita, ReportPipeline &ppDBReceita,
                      ReportPipeline &ppDBPARAM, const Rreo3ModuloAjustes &ajustes);

    Report &report() { return m_report; }

private:
    void addHeader();
    void addHeadings(Band &header, double top);
    void addGroup();
    void addDetail();
    void addFooter();
    void addSummary();

    ClientDataSet &m_receita;
    const Rreo3ModuloAjustes m_ajustes;
    Report m_report;
};
