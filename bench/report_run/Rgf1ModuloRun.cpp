#include "Rgf1ModuloRun.h"

#include "ReportFiles.h"

#include "platform/db/Query.h"
#include "platform/report/ImprimeRelatorio.h"
#include "platform/report/Report.h"
#include "platform/report/ReportLayout.h"
#include "reports/TDM_RGF_ANEXO1.h"
#include "shell/Tdm.h"

#include <QElapsedTimer>

#include <cstdio>

namespace {

QString tipoUG(Tdm &dm, const QString &entidade)
{
    Query tipo(dm.Conexao, QStringLiteral("select tipo from tabempresa where empresa = ?"));
    tipo.bindAll({Value(entidade)});
    tipo.execute();
    // An entity without a row in tabempresa gives an empty type.
    return tipo.next() ? tipo.value(0).toString() : QString();
}

} // namespace

Rgf1ModuloRun::Rgf1ModuloRun(Tdm &dm, const Options &options, ReportFiles &files)
    : m_dm(dm)
    , m_options(options)
    , m_files(files)
{ }

bool Rgf1ModuloRun::run()
{
    // For layout "S", scope "C" and month "03" the name is "rgf1_modulo_SC_03".
    const QString name = QStringLiteral("rgf1_modulo_") + m_options.layout + m_options.escopo + u'_'
                         + m_options.mes;
    m_files.plan({name});
    const bool ug = m_options.escopo == u"UG";
    QElapsedTimer clock;
    clock.start();
    TDM_RGF_ANEXO1 anexo(m_dm.Conexao, m_dm.ConexaoAnt, m_dm.ConexaoPCASP, m_options.layout,
                         m_options.mes, true, 1, false, false, m_options.rclDetalhada,
                         m_options.escopo, ug ? tipoUG(m_dm, m_options.entidade) : QString(),
                         ug ? m_options.entidade : QString());
    if (!anexo.CALCULA_ANEXO_RGF1(false)) {
        std::fprintf(stderr, "RGF I module %s %-2s not stored, nothing printed\n",
                     qPrintable(m_options.layout), qPrintable(m_options.escopo));
        return false;
    }
    const qint64 calculado = clock.elapsed();
    int paginas = 0;
    bool written = true;
    // If the callback runs more than once, the last report's pages and write result are kept. If
    // it never runs, 0 pages and true remain.
    anexo.IMPRIMIR([this, &paginas, &written, &name](Report &report) {
        report.settings() = houseReportSettings();
        const PageModel pages = ReportLayout::layout(report);
        paginas = int(pages.pages.size());
        written = m_files.write(pages, report.settings(), name);
    });
    std::printf("RGF I module %s %-2s %2d page(s)  stored in %lld ms, printed in %lld ms\n",
                qPrintable(m_options.layout), qPrintable(m_options.escopo), paginas, calculado,
                clock.elapsed() - calculado);
    return written;
}
