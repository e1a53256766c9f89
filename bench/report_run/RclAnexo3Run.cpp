/*
 * Runs RREO annex III without a window and times it. The calculation fills the annex's general
 * dataset. The rows are then copied into a report dataset, laid out and handed to ReportFiles. The
 * clock keeps two spans apart: the calculation, and the layout with its files. The
 * statements-alone time is measured between them and enters neither, so the printed total can be
 * set against that floor. A failed calculation or file returns 1 before any figure is printed.
 */
#include "RclAnexo3Run.h"

#include "PeakMemory.h"
#include "ReportFiles.h"
#include "RunClock.h"
#include "RunInterruption.h"
#include "StatementFloor.h"

#include "platform/db/NamedStatement.h"
#include "platform/db/Query.h"
#include "platform/report/ImprimeRelatorio.h"
#include "platform/report/ReportLayout.h"
#include "reports/RclAnexo3Linhas.h"
#include "reports/RclAnexo3Report.h"
#include "reports/TDM_RREO_ANEXO3.h"
#include "shell/Tdm.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/report/ClientDataSetPipeline.h"

#include <cstdio>
#include <exception>
#include <vector>

namespace {

void openIfClosed(ClientDataSet &dataSet)
{
    // Only a closed dataset is opened; an active one is used as it stands.
    if (!dataSet.Active())
        dataSet.Open();
}

void print(const char *what, const RunClock::Seconds &seconds)
{
    std::printf("%-22s %9.3f s wall %9.3f s CPU\n", what, seconds.wall, seconds.cpu);
}

// The previous year's database answers; a run without it reads typed rows instead.
bool reachable(Connection &connection)
{
    // Any std::exception from the probe counts as unreachable; the statement is executed, and its
    // rows are not read.
    try {
        Query cadcli(connection, QStringLiteral("select * from cadcli"));
        cadcli.execute();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace

RclAnexo3Run::RclAnexo3Run(Tdm &dm, const QString &mes, const QString &layout, ReportFiles &files,
                           const RunInterruption &interruption)
    : m_dm(dm)
    , m_mes(mes)
    , m_layout(layout)
    , m_files(files)
    , m_interruption(interruption)
{ }

int RclAnexo3Run::run()
{
    TDM_RREO_ANEXO3 anexo(m_dm.Conexao, m_dm.ConexaoAnt, m_mes, m_layout, false, 1, false, false);
    RunClock clock;
    clock.start();
    if (!anexo.CALCULA_ANEXO3(QString(), true)) {
        // After a signal the failure is the stop itself, so no failure message is added.
        if (!m_interruption.arrived())
            std::fprintf(stderr, "RREO annex III: the calculation failed\n");
        return 1;
    }
    const RunClock::Seconds calculation = clock.elapsed();
    // Runs between the two timed spans, so its time is counted in neither the calculation nor the
    // printing.
    const RunClock::Seconds floor = statementsAlone(anexo);

    clock.start();
    // Runs on the annex before its rows are copied, so the copy carries its effect.
    RclAnexo3Linhas::zeraPerdaFundeb(anexo);
    ClientDataSet rows(QStringLiteral("CDSRCL"));
    RclAnexo3Linhas::copia(anexo.cdsGeral, rows);
    ClientDataSetPipeline pipeline(rows);
    openIfClosed(m_dm.cdsCliente);
    openIfClosed(m_dm.cdsLogo);
    const bool showLogo
            = !m_dm.cdsLogo.IsEmpty() && m_dm.cdsLogo.FieldByName(u"MOSTRA").AsString() == u"S";
    RclAnexo3Report relatorio(rows, pipeline, m_dm.ppCliente, m_dm.ppLogo, showLogo,
                              QStringLiteral("Mês de Referência ") + m_mes);
    // The settings the print's preview gives the report: PDF/A, a blank page without rows.
    relatorio.report().settings() = houseReportSettings();
    const PageModel pages = ReportLayout::layout(relatorio.report());
    if (!m_files.write(pages, relatorio.report().settings(), QStringLiteral("rreo_anexo3")))
        return 1;
    const RunClock::Seconds printing = clock.elapsed();
    // The total is the calculation plus layout and files; the statements-alone floor is left out.
    RunClock::Seconds total = calculation;
    total += printing;

    const int pageCount = int(pages.pages.size());
    std::printf("RREO annex III, month %s, layout %s: %d row(s), %d page(s)\n", qPrintable(m_mes),
                qPrintable(m_layout), rows.RecordCount(), pageCount);
    print("calculation", calculation);
    print("statements alone", floor);
    print("layout and files", printing);
    print("calculation and print", total);
    // Guarded against a zero wall time; for example, 12 pages in 3.0 s prints 4.00.
    std::printf("%-22s %9.2f\n", "pages/s", total.wall > 0 ? pageCount / total.wall : 0.0);
    std::printf("%-22s %9.1f MiB\n", "peak memory", peakResidentMebibytes());
    return 0;
}

// Each revenue row's statements of the current year and, when the previous year's database
// answers, of the previous year, fetched to the last row with nothing else done.
RunClock::Seconds RclAnexo3Run::statementsAlone(TDM_RREO_ANEXO3 &anexo)
{
    std::vector<int> codigos;
    ClientDataSet &linhas = anexo.cdsGeral;
    // Only rows whose FILTRO is "SQL" have a statement. Their codes are gathered first, so no
    // statement runs while the cursor walks the dataset.
    for (linhas.First(); !linhas.Eof(); linhas.Next()) {
        if (linhas.FieldByName(u"FILTRO").AsString() == u"SQL")
            codigos.push_back(linhas.FieldByName(u"CODIGO").AsInteger());
    }
    // Probed once for all codes, not once per row.
    const bool anterior = reachable(m_dm.ConexaoAnt);
    // The previous year's statement covers the months after the reference month; for "06" this
    // value is "7", with no leading zero.
    const QString mesSeguinte = QString::number(m_mes.toInt() + 1);
    RunClock::Seconds seconds;
    for (const int codigo : codigos) {
        seconds += StatementFloor::seconds(
                m_dm.Conexao, {TDmMontaAnexo3::GetFiltro(anexo.settings(), codigo, true,
                                                         QStringLiteral("<="), m_mes),
                               {}});
        if (anterior)
            seconds += StatementFloor::seconds(
                    m_dm.ConexaoAnt, {TDmMontaAnexo3::GetFiltro(anexo.settings(), codigo, false,
                                                                QStringLiteral(">="), mesSeguinte),
                                      {}});
    }
    return seconds;
}
