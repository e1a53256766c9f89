// The headless annex run: computes and lays out the education annexes I and II and the health
// annex III of a database file for the whole year, printing each annex's page count and time.
// With --folder the pages are also written as PDF/A and xlsx. Not part of the program.
// --report rreo3 runs RREO annex III as its dialog does instead (RclAnexo3Run.h), --report
// rreo3modulo stores its month and prints the module report (Rreo3ModuloRun.h); --rgf1 runs
// RGF annex I for a month or a period, per scope (Rgf1Run.h); --rgf1-modulo stores a month of
// RGF annex I and prints it as its module does (Rgf1ModuloRun.h). With --program the databases
// are those the folder's VESKA.INI names, as the program opens them.
//
//   bench_report_run <VESKAyyyy.FDB> [--previous <file>] [--pcasp <file>] [--entity N]
//                    [--folder <folder>] [--report rreo3|rreo3modulo [--month MM] [--layout N|S]]
//                    [--rgf1 <01-12|Q1-Q3|S1-S2> [--scope C|E|L|UG] [--layout S|N]]
//                    [--rgf1-modulo <01-12> [--scope C|E|L|UG] [--layout S|N] [--rcl-detalhada]]
//   bench_report_run --program <folder> [options as above]

#include "OffscreenPlatform.h"
#include "RclAnexo3Run.h"
#include "ReportFiles.h"
#include "Rgf1ModuloRun.h"
#include "Rgf1Run.h"
#include "Rreo3ModuloRun.h"

#include "platform/db/EmbeddedEngineFolder.h"
#include "platform/report/Report.h"
#include "platform/report/ReportLayout.h"
#include "reports/TdmRelEnsino.h"
#include "reports/TdmRelSaude.h"
#include "shell/AccountingDatabase.h"
#include "shell/ProgramFolder.h"
#include "shell/Tdm.h"

#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>

#include <cstdio>
#include <exception>

namespace {

// Lays each report out and writes it to the folder when one is given.
class Layouts
{
public:
    explicit Layouts(const QString &folder)
        : m_folder(folder)
    { }

    AnexoModulo::Impressao as(const QString &name)
    {
        return [this, name](Report &report) {
            report.settings().pdfA = true;
            const PageModel pages = ReportLayout::layout(report);
            m_pages = int(pages.pages.size());
            if (!m_folder.isEmpty()
                && !ReportFiles::write(pages, report.settings(), m_folder + u'/' + name))
                m_written = false;
        };
    }
    int pages() const { return m_pages; }
    // False once a report's file could not be written.
    bool written() const { return m_written; }

private:
    QString m_folder;
    int m_pages = 0;
    bool m_written = true;
};

void timed(const char *name, const Layouts &layouts, const std::function<void()> &run)
{
    QElapsedTimer clock;
    clock.start();
    run();
    std::printf("%-10s %3d page(s) %8lld ms\n", name, layouts.pages(), clock.elapsed());
}

} // namespace

int main(int argc, char *argv[])
{
    useOffscreenPlatformUnlessChosen();
    QGuiApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
            QStringLiteral("Computes and lays out the annexes of a database file, printing each "
                           "one's page count and time."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("database"), QStringLiteral("VESKAyyyy.FDB"));
    parser.addOption({QStringLiteral("previous"), QStringLiteral("Previous year's file."),
                      QStringLiteral("file")});
    parser.addOption(
            {QStringLiteral("entity"), QStringLiteral("Entity number."), QStringLiteral("number")});
    parser.addOption({QStringLiteral("folder"), QStringLiteral("Folder of the PDF and xlsx."),
                      QStringLiteral("folder")});
    parser.addOption({QStringLiteral("program"), QStringLiteral("Program folder (VESKA.INI)."),
                      QStringLiteral("folder")});
    parser.addOption({QStringLiteral("pcasp"), QStringLiteral("National chart's file."),
                      QStringLiteral("file")});
    parser.addOption({QStringLiteral("report"),
                      QStringLiteral("rreo3: RREO annex III; rreo3modulo: its module report."),
                      QStringLiteral("name")});
    parser.addOption({QStringLiteral("month"), QStringLiteral("Reference month."),
                      QStringLiteral("MM"), QStringLiteral("12")});
    parser.addOption({QStringLiteral("rgf1"), QStringLiteral("RGF annex I of a month or period."),
                      QStringLiteral("reference")});
    parser.addOption({QStringLiteral("rgf1-modulo"),
                      QStringLiteral("RGF annex I of a month, stored and printed by its module."),
                      QStringLiteral("MM")});
    parser.addOption({QStringLiteral("rcl-detalhada"),
                      QStringLiteral("RGF annex I module: the RCL month by month.")});
    parser.addOption({QStringLiteral("scope"), QStringLiteral("RGF annex I scope."),
                      QStringLiteral("scope")});
    parser.addOption({QStringLiteral("layout"), QStringLiteral("N state, S STN (N unless given)."),
                      QStringLiteral("flag")});
    parser.process(application);
    const QString program = parser.value(QStringLiteral("program"));
    if (parser.positionalArguments().size() != (program.isEmpty() ? 1 : 0))
        parser.showHelp(2);
    if (!program.isEmpty())
        ProgramFolder::setPath(QDir(program).absolutePath() + u'/');
    EmbeddedEngineFolder::useBeside(program.isEmpty() ? QCoreApplication::applicationDirPath()
                                                      : program);
    try {
        Tdm dm;
        const QString database
                = program.isEmpty() ? parser.positionalArguments().constFirst() : QString();
        const QString previous = parser.value(QStringLiteral("previous"));
        const QString pcasp = parser.value(QStringLiteral("pcasp"));
        if (program.isEmpty()) {
            dm.Conexao.setBeforeConnect(
                    [&] { dm.Conexao.setParameters(AccountingDatabase::parameters(database)); });
            dm.ConexaoAnt.setBeforeConnect([&] {
                dm.ConexaoAnt.setParameters(AccountingDatabase::parameters(
                        previous.isEmpty() ? database + QStringLiteral(".ausente") : previous));
            });
        }
        if (!pcasp.isEmpty())
            dm.ConexaoPCASP.setBeforeConnect(
                    [&] { dm.ConexaoPCASP.setParameters(AccountingDatabase::parameters(pcasp)); });
        const QString report = parser.value(QStringLiteral("report"));
        if (report == u"rreo3")
            return RclAnexo3Run(dm, parser.value(QStringLiteral("month")),
                                parser.isSet(QStringLiteral("layout"))
                                        ? parser.value(QStringLiteral("layout"))
                                        : QStringLiteral("N"),
                                parser.value(QStringLiteral("folder")))
                    .run();
        if (report == u"rreo3modulo")
            return Rreo3ModuloRun(dm, parser.value(QStringLiteral("month")),
                                  parser.isSet(QStringLiteral("layout"))
                                          ? parser.value(QStringLiteral("layout"))
                                          : QStringLiteral("N"),
                                  parser.value(QStringLiteral("folder")))
                    .run();
        if (parser.isSet(QStringLiteral("rgf1"))) {
            const QString layout = parser.value(QStringLiteral("layout"));
            Rgf1Run rgf1(dm, {parser.value(QStringLiteral("rgf1")),
                              parser.value(QStringLiteral("scope")),
                              parser.value(QStringLiteral("entity")),
                              layout.isEmpty() ? QStringLiteral("N") : layout,
                              parser.value(QStringLiteral("folder"))});
            return rgf1.run() ? 0 : 1;
        }
        if (parser.isSet(QStringLiteral("rgf1-modulo"))) {
            const QString layout = parser.value(QStringLiteral("layout"));
            const QString escopo = parser.value(QStringLiteral("scope"));
            Rgf1ModuloRun modulo(dm, {parser.value(QStringLiteral("rgf1-modulo")),
                                      escopo.isEmpty() ? QStringLiteral("C") : escopo,
                                      parser.value(QStringLiteral("entity")),
                                      layout.isEmpty() ? QStringLiteral("S") : layout,
                                      parser.isSet(QStringLiteral("rcl-detalhada")),
                                      parser.value(QStringLiteral("folder"))});
            return modulo.run() ? 0 : 1;
        }
        Layouts layouts(parser.value(QStringLiteral("folder")));
        const auto previousGiven = [&previous](int) {
            return !previous.isEmpty();
        };
        TdmRelEnsino ensino(dm, layouts.as(QStringLiteral("anexo1")), previousGiven);
        ensino.entidade = parser.value(QStringLiteral("entity"));
        timed("Anexo I", layouts, [&] { ensino.imprimeAnexo1(); });
        TdmRelEnsino fundeb(dm, layouts.as(QStringLiteral("anexo2")), previousGiven);
        fundeb.entidade = ensino.entidade;
        timed("Anexo II", layouts, [&] { fundeb.imprimeAnexo2(); });
        TdmRelSaude saude(dm, layouts.as(QStringLiteral("anexo3")));
        saude.entidade = ensino.entidade;
        timed("Anexo III", layouts, [&] { saude.imprimeAnexo3(); });
        return layouts.written() ? 0 : 1;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "Annex run failed: %s\n", error.what());
        return 1;
    }
}
