#include "ReportRunDriver.h"

#include "CommandLineValue.h"
#include "RclAnexo3Run.h"
#include "Rgf1Run.h"
#include "RunInterruption.h"
#include "StoringModules.h"

#include "platform/report/ImprimeRelatorio.h"
#include "platform/report/Report.h"
#include "platform/report/ReportLayout.h"
#include "reports/TdmRelEnsino.h"
#include "reports/TdmRelSaude.h"
#include "shell/AccountingDatabase.h"
#include "shell/Tdm.h"

#include <QElapsedTimer>

#include <cstdio>

namespace {

// Lays each report out and writes its files when the run has a folder; after a signal the
// report is neither laid out nor written.
class Layouts
{
public:
    Layouts(ReportFiles &files, const RunInterruption &interruption)
        : m_files(files)
        , m_interruption(interruption)
    { }

    AnexoModulo::Impressao as(const QString &name)
    {
        // The closure captures this, so the Layouts object must outlive every report holding it.
        // In runAnnexes the reports are declared after it and so are destroyed first.
        return [this, name](Report &report) {
            if (m_interruption.arrived())
                return;
            // The screen's settings: an entity without rows gets the blank report, heading,
            // blocks and zero totals, not an empty page.
            report.settings() = houseReportSettings();
            const PageModel pages = ReportLayout::layout(report);
            // Holds the page count of the last report laid out; timed reads it after each annex.
            m_pages = int(pages.pages.size());
            // m_written never returns to true, so one failed file makes the whole annex run return
            // 1.
            if (!m_files.write(pages, report.settings(), name))
                m_written = false;
        };
    }
    int pages() const { return m_pages; }
    // False once a report's file could not be written.
    bool written() const { return m_written; }

private:
    ReportFiles &m_files;
    const RunInterruption &m_interruption;
    int m_pages = 0;
    bool m_written = true;
};

void timed(const char *name, const Layouts &layouts, const std::function<void()> &run)
{
    QElapsedTimer clock;
    clock.start();
    run();
    // elapsed is a 64-bit count of milliseconds, hence %lld.
    std::printf("%-10s %3d page(s) %8lld ms\n", name, layouts.pages(), clock.elapsed());
}

} // namespace

ReportRunDriver::ReportRunDriver(const QCommandLineParser &parser, RunInterruption &interruption)
    : m_parser(parser)
    , m_interruption(interruption)
    , m_files(parser.value(QStringLiteral("folder")), interruption)
    , m_dm(std::make_unique<Tdm>())
{
    const QString program = option("program");
    // Without a program folder the first positional argument is the database, so one must be
    // given.
    const QString database
            = program.isEmpty() ? parser.positionalArguments().constFirst() : QString();
    const QString previous = option("previous");
    const QString pcasp = option("pcasp");
    Tdm &dm = *m_dm;
    if (program.isEmpty()) {
        // The connections take their parameters only when they connect. The captured dm stays
        // valid because m_dm owns it until closeDatabases.
        dm.Conexao.setBeforeConnect([&dm, database] {
            dm.Conexao.setParameters(AccountingDatabase::parameters(database));
        });
        dm.ConexaoAnt.setBeforeConnect([&dm, database, previous] {
            dm.ConexaoAnt.setParameters(AccountingDatabase::parameters(
                    previous.isEmpty() ? database + QStringLiteral(".ausente") : previous));
        });
    }
    if (!pcasp.isEmpty())
        dm.ConexaoPCASP.setBeforeConnect([&dm, pcasp] {
            dm.ConexaoPCASP.setParameters(AccountingDatabase::parameters(pcasp));
        });
    // Registered so that a signal can cancel a statement in progress on any of these connections.
    m_interruption.cancelOnSignal(dm.connections());
}

ReportRunDriver::~ReportRunDriver()
{
    closeDatabases();
}

void ReportRunDriver::closeDatabases()
{
    // Forgotten before the data module is destroyed, so the interruption keeps no connection that
    // no longer exists. A second call finds m_dm empty, and reset then does nothing.
    m_interruption.forgetConnections();
    m_dm.reset();
}

// The connections are closed before the last check, so that a signal that comes while they
// close is told too.
int ReportRunDriver::run()
{
    const std::optional<int> status = m_interruption.runPhases([this] { return runReport(); });
    closeDatabases();
    // Missing files are listed here only when the report part ended without a signal; otherwise
    // conclude receives the lists through progress.
    if (m_filesEnded && m_files.filesLeft())
        std::fprintf(stderr, "Arquivos não gravados: %s\n",
                     qPrintable(m_files.notWritten().join(QStringLiteral(", "))));
    RunStopAccount::Progress progress;
    progress.written = m_files.written();
    progress.filesLeft = m_files.filesLeft();
    progress.filesEnded = m_filesEnded;
    return m_interruption.conclude(status, QStringLiteral("Geração dos relatórios"), progress);
}

QString ReportRunDriver::option(const char *name) const
{
    return m_parser.value(QString::fromLatin1(name));
}

QString ReportRunDriver::option(const char *name, const char *byDefault) const
{
    return CommandLineValue::valueOr(m_parser, name, byDefault);
}

int ReportRunDriver::runReport()
{
    Tdm &dm = *m_dm;
    dm.Conexao.open();
    std::printf("Database %s\n", qPrintable(dm.Conexao.parameters().database));
    const QString report = option("report");
    int status = 0;
    // The checks run in order, so --report rreo3 wins over a storing module, --rgf1 and the
    // default annexes.
    if (report == u"rreo3") {
        m_files.plan({QStringLiteral("rreo_anexo3")});
        status = RclAnexo3Run(dm, option("month"), option("layout", "N"), m_files, m_interruption)
                         .run();
    } else if (const StoringModule *module = StoringModules::chosen(m_parser)) {
        status = runStoringModule(*module);
    } else if (m_parser.isSet(QStringLiteral("rgf1"))) {
        Rgf1Run rgf1(dm, {option("rgf1"), option("scope"), option("entity"), option("layout", "N")},
                     m_files, m_interruption);
        status = rgf1.run() ? 0 : 1;
    } else {
        status = runAnnexes();
    }
    // Set after the report returns; a signal that arrived at any point leaves it false.
    m_filesEnded = !m_interruption.arrived();
    return status;
}

int ReportRunDriver::runStoringModule(const StoringModule &module)
{
    const std::optional<QString> mes = StoringModules::month(module, m_parser);
    // When no month comes back, the module is not run and the status is 1.
    if (!mes)
        return 1;
    return module.run({*m_dm, *mes, m_parser, m_files, m_interruption});
}

// A signal ends the annex in progress through its cancelled statement; the annexes after it are
// not begun.
int ReportRunDriver::runAnnexes()
{
    Tdm &dm = *m_dm;
    Layouts layouts(m_files, m_interruption);
    m_files.plan({QStringLiteral("anexo1"), QStringLiteral("anexo2"), QStringLiteral("anexo3")});
    const QString previous = option("previous");
    // The int argument is ignored; the previous year counts as given only when --previous was set.
    const auto previousGiven = [&previous](int) {
        return !previous.isEmpty();
    };
    TdmRelEnsino ensino(dm, layouts.as(QStringLiteral("anexo1")), previousGiven);
    ensino.entidade = option("entity");
    timed("Anexo I", layouts, [&] { ensino.imprimeAnexo1(); });
    if (m_interruption.arrived())
        return 1;
    TdmRelEnsino fundeb(dm, layouts.as(QStringLiteral("anexo2")), previousGiven);
    // Annexes II and III reuse the entity read once for annex I.
    fundeb.entidade = ensino.entidade;
    timed("Anexo II", layouts, [&] { fundeb.imprimeAnexo2(); });
    if (m_interruption.arrived())
        return 1;
    TdmRelSaude saude(dm, layouts.as(QStringLiteral("anexo3")));
    saude.entidade = ensino.entidade;
    timed("Anexo III", layouts, [&] { saude.imprimeAnexo3(); });
    return layouts.written() ? 0 : 1;
}
