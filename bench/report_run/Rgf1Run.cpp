#include "Rgf1Run.h"

#include "PeakMemory.h"
#include "ReportFiles.h"
#include "RunClock.h"
#include "RunInterruption.h"
#include "StatementFloor.h"

#include "platform/db/NamedStatement.h"
#include "platform/db/Query.h"
#include "platform/report/ClientDataSetPipeline.h"
#include "platform/report/ImprimeRelatorio.h"
#include "platform/report/ReportLayout.h"
#include "reports/Rgf1EnteLinhas.h"
#include "reports/Rgf1EnteReport.h"
#include "reports/TDM_RGF_ANEXO1.h"
#include "shell/Tdm.h"
#include "shell/funcoes.h"

#include <cstdio>
#include <exception>

namespace {

// Each expense line's statement of the current year and, when its database opens, of the
// previous year, fetched to the end.
RunClock::Seconds statementsAlone(Tdm &dm, TDM_RGF_ANEXO1 &anexo, bool previousYear)
{
    RunClock::Seconds floor;
    const AnexoRgf1Settings &settings = anexo.settings();
    ClientDataSet &lines = anexo.cdsGeral;
    for (lines.First(); !lines.Eof(); lines.Next()) {
        // Only lines with a statement are timed; the others are skipped.
        if (lines.FieldByName(u"FILTRO").AsString() != u"SQL")
            continue;
        const int codigo = lines.FieldByName(u"CODIGO").AsInteger();
        floor += StatementFloor::seconds(
                dm.Conexao, {TDmMontaAnexoRgf1::GetFiltro(settings, codigo, true,
                                                          QStringLiteral("<="), settings.MES),
                             {}});
        if (previousYear)
            floor += StatementFloor::seconds(
                    dm.ConexaoAnt,
                    {TDmMontaAnexoRgf1::GetFiltro(settings, codigo, false, QStringLiteral(">="),
                                                  settings.MESES_ANO_ANTERIOR),
                     {}});
    }
    return floor;
}

// The summary's RCL or limit lines: code, value, percentage and caption.
void printLines(ClientDataSet &lines)
{
    for (lines.First(); !lines.Eof(); lines.Next()) {
        const Field &perc = lines.FieldByName(u"PERC");
        std::printf("  %2d %15.2f %7s  %s\n", lines.FieldByName(u"CODIGO").AsInteger(),
                    lines.FieldByName(u"VALOR").AsFloat(),
                    perc.IsNull() ? "" : qPrintable(QString::number(perc.AsFloat(), 'f', 2)),
                    qPrintable(lines.FieldByName(u"DESCRICAO").AsString().trimmed()));
    }
}

bool previousYearOpens(Tdm &dm)
{
    // Any std::exception while running the probe leaves the previous year out of the floor.
    try {
        Query cadcli(dm.ConexaoAnt, QStringLiteral("select * from cadcli"));
        cadcli.execute();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace

Rgf1Run::Rgf1Run(Tdm &dm, const Options &options, ReportFiles &files,
                 const RunInterruption &interruption)
    : m_dm(dm)
    , m_options(options)
    , m_files(files)
    , m_interruption(interruption)
{ }

bool Rgf1Run::run()
{
    // mes turns an unreadable or out-of-range reference into an empty string.
    if (mes().isEmpty()) {
        std::fprintf(stderr, "--rgf1 takes 01 to 12, Q1 to Q3 or S1 to S2\n");
        return false;
    }
    QStringList escopos {m_options.escopo};
    // With no scope given, all three run, plus UG when an entity is named.
    if (m_options.escopo.isEmpty()) {
        escopos = {QStringLiteral("C"), QStringLiteral("E"), QStringLiteral("L")};
        if (!m_options.entidade.isEmpty())
            escopos << QStringLiteral("UG");
    }
    QStringList names;
    // Every file is planned before the first scope runs, so a stop lists the later scopes' files
    // as not written.
    for (const QString &escopo : std::as_const(escopos))
        names << QStringLiteral("rgf1_") + escopo;
    m_files.plan(names);
    bool ok = true;
    for (const QString &escopo : std::as_const(escopos)) {
        if (m_interruption.arrived())
            return false;
        // runScope is evaluated before ok, so each scope still runs after an earlier one failed.
        ok = runScope(escopo) && ok;
    }
    std::printf("RGF I peak memory %.1f MiB\n", peakResidentMebibytes());
    return ok;
}

bool Rgf1Run::runScope(const QString &escopo)
{
    const QString entidade = escopo == u"UG" ? m_options.entidade : QString();
    TDM_RGF_ANEXO1 anexo(m_dm.Conexao, m_dm.ConexaoAnt, m_dm.ConexaoPCASP, m_options.layout, mes(),
                         false, 1, false, false, false, escopo,
                         escopo == u"UG" ? tipoUG() : QString(), entidade);
    // As for RREO annex III, the clock starts after the module has read the client's row,
    // the first statement on the database.
    RunClock clock;
    clock.start();
    // Set before the calculation, which reads it; for a plain month it is empty.
    anexo.FILTRO_PERIODO_ANEXOII_RS = periodo();
    if (!anexo.CALCULA_ANEXO_RGF1(true))
        return false;
    ClientDataSet rel;
    ClientDataSet rcl;
    ClientDataSet limites;
    Rgf1EnteLinhas::copia(anexo, rel, rcl, limites);
    ClientDataSetPipeline pRel(rel);
    ClientDataSetPipeline pRcl(rcl);
    ClientDataSetPipeline pLimites(limites);
    // The logo pipeline comes from the data module; the other three last only as long as this
    // call.
    Rgf1EnteReport relatorio(rel, {&pRel, &pRcl, &pLimites, &m_dm.ppLogo}, false, anexo.NomeCliente,
                             QStringLiteral("Mês de Referência ") + mes());
    // The print's house settings: PDF/A, and the page printed though no table has rows.
    relatorio.report().settings() = houseReportSettings();
    const PageModel pages = ReportLayout::layout(relatorio.report());
    if (!m_files.write(pages, relatorio.report().settings(), QStringLiteral("rgf1_") + escopo))
        return false;
    // Taken after the files are written, so the time includes layout and files; the floor below is
    // measured after it.
    const RunClock::Seconds elapsed = clock.elapsed();
    const RunClock::Seconds floor = statementsAlone(m_dm, anexo, previousYearOpens(m_dm));
    const int pageCount = int(pages.pages.size());
    std::printf("RGF I %-2s %2d page(s) %8.3f s (cpu %.3f)  statements %8.3f s  ratio %.2f  "
                "%.1f pages/s\n",
                qPrintable(escopo), pageCount, elapsed.wall, elapsed.cpu, floor.wall,
                floor.wall > 0 ? elapsed.wall / floor.wall : 0.0,
                elapsed.wall > 0 ? pageCount / elapsed.wall : 0.0);
    printLines(rcl);
    printLines(limites);
    return true;
}

QString Rgf1Run::mes() const
{
    const QString referencia = m_options.referencia.trimmed().toUpper();
    bool numeric = false;
    // A leading letter is skipped before the number is read: "q2" becomes "Q2" and reads 2, while
    // "7" reads 7.
    const int number = referencia.mid(referencia.front().isDigit() ? 0 : 1).toInt(&numeric);
    if (!numeric)
        return QString();
    if (referencia.startsWith(u'Q') && number >= 1 && number <= 3)
        return ZerosEsquerdaInt(Rgf1EnteLinhas::mesDoPeriodo(false, number), 2);
    if (referencia.startsWith(u'S') && number >= 1 && number <= 2)
        return ZerosEsquerdaInt(Rgf1EnteLinhas::mesDoPeriodo(true, number), 2);
    // Only 1 to 12 is taken as a month; "13" or "X5" falls through to an empty string.
    if (referencia.front().isDigit() && number >= 1 && number <= 12)
        return ZerosEsquerdaInt(number, 2);
    return QString();
}

// The consortium period of a Q or S reference, as the dialog names it; empty for a month.
QString Rgf1Run::periodo() const
{
    const QString referencia = m_options.referencia.trimmed().toUpper();
    // The number after the letter picks the period, counting from one: "S2" takes the second entry
    // of the S list. An out-of-range number gives an empty string.
    const int number = referencia.mid(1).toInt();
    if (!referencia.startsWith(u'Q') && !referencia.startsWith(u'S'))
        return QString();
    const QStringList periodos = Rgf1EnteLinhas::periodos(referencia.startsWith(u'S'));
    return number >= 1 && number <= periodos.size() ? periodos.at(number - 1) : QString();
}

QString Rgf1Run::tipoUG()
{
    Query tipo(m_dm.Conexao, QStringLiteral("select tipo from tabempresa where empresa = ?"));
    tipo.bindAll({Value(m_options.entidade)});
    tipo.execute();
    // Empty when the entity has no row in tabempresa.
    return tipo.next() ? tipo.value(0).toString() : QString();
}
