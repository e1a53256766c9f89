/*
 * Runs the RREO annex III module headless in two timed phases: the module's calculation, which
 * stores the month, and then its print. The print's callback applies the house settings, counts
 * the pipeline's records, lays out the pages and hands them to ReportFiles. The file name is
 * planned with ReportFiles before either phase, and the wall times, row and page counts and peak
 * memory go to standard output.
 */
#include "Rreo3ModuloRun.h"

#include "PeakMemory.h"
#include "ReportFiles.h"
#include "RunClock.h"
#include "RunInterruption.h"

#include "platform/report/ImprimeRelatorio.h"
#include "platform/report/Report.h"
#include "platform/report/ReportLayout.h"
#include "reports/TDM_RREO_ANEXO3.h"
#include "shell/Tdm.h"

#include <cstdio>

Rreo3ModuloRun::Rreo3ModuloRun(Tdm &dm, const QString &mes, const QString &layout,
                               ReportFiles &files, const RunInterruption &interruption)
    : m_dm(dm)
    , m_mes(mes)
    , m_layout(layout)
    , m_files(files)
    , m_interruption(interruption)
{ }

int Rreo3ModuloRun::run()
{
    const QString name = QStringLiteral("rreo_anexo3_modulo");
    m_files.plan({name});
    RunClock clock;
    clock.start();
    TDM_RREO_ANEXO3 anexo(m_dm.Conexao, m_dm.ConexaoAnt, m_mes, m_layout, true, 1, false, false);
    // A failed calculation ends the run with 1 before anything is printed; once the interruption
    // has arrived the message is left out, since the stop is what gets reported.
    if (!anexo.CALCULA_ANEXO3(QString(), false)) {
        if (!m_interruption.arrived())
            std::fprintf(stderr, "RREO annex III: the month was not stored\n");
        return 1;
    }
    const RunClock::Seconds storage = clock.elapsed();
    clock.start();
    int pages = 0;
    int rows = 0;
    bool written = true;
    // The settings are replaced before the layout so the pages use the house settings; rows, pages
    // and written are captured by reference, so if IMPRIMIR never calls back they keep 0, 0 and
    // true.
    anexo.IMPRIMIR([&](Report &report) {
        report.settings() = houseReportSettings();
        rows = report.section().pipeline()->recordCount();
        const PageModel model = ReportLayout::layout(report);
        pages = int(model.pages.size());
        written = m_files.write(model, report.settings(), name);
    });
    const RunClock::Seconds printing = clock.elapsed();
    std::printf("RREO annex III module report, month %s, layout %s: %d row(s), %d page(s)\n",
                qPrintable(m_mes), qPrintable(m_layout), rows, pages);
    std::printf("%-22s %9.3f s wall\n", "calculation and store", storage.wall);
    std::printf("%-22s %9.3f s wall\n", "layout and files", printing.wall);
    std::printf("%-22s %9.1f MiB\n", "peak memory", peakResidentMebibytes());
    // Once the month is stored, only a failed write of the files makes the run return 1.
    return written ? 0 : 1;
}
