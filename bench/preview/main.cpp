// The preview's wait: opens the dialog of RGF annex I (consolidated) or of RREO annex III on a
// program folder as the program does, picks the month and presses its print button, and prints
// how long each step took from the press to the preview's first pages painted (the wait form
// shown, the preview shown, its first paint); the preview is then closed. Not part of the
// program. Without a platform chosen it runs on Qt's offscreen one; under xvfb-run pass
// QT_QPA_PLATFORM=xcb.
//
//   bench_preview --program <folder> [--dialog rgf1|rreo3] [--month MM] [--repeat N]

#include "OffscreenPlatform.h"
#include "PreviewTimeline.h"
#include "RunClock.h"

#include "platform/db/EmbeddedEngineFolder.h"
#include "reports/screens/TFrmRGF01_ENTE.h"
#include "reports/screens/TFrmRREO_RCL_Anexo3.h"
#include "shell/ProgramAppearance.h"
#include "shell/ProgramFolder.h"
#include "shell/Tdm.h"

#include <QApplication>
#include <QComboBox>
#include <QCommandLineParser>
#include <QDir>
#include <QPushButton>
#include <QTest>

#include <cstdio>
#include <exception>
#include <memory>

namespace {

struct PrintDialog
{
    std::unique_ptr<QDialog> dialog;
    QPushButton *print = nullptr;
};

// The dialog with the month chosen, shown.
PrintDialog openDialog(Tdm &dm, const QString &name, int month)
{
    PrintDialog opened;
    if (name == u"rreo3") {
        auto *rreo3 = new TFrmRREO_RCL_Anexo3(dm);
        opened = {std::unique_ptr<QDialog>(rreo3), rreo3->BtnImprimir};
        rreo3->show();
        rreo3->combomes->setCurrentIndex(month - 1);
    } else {
        auto *rgf1 = new TFrmRGF01_ENTE(dm);
        opened = {std::unique_ptr<QDialog>(rgf1), rgf1->BtnImprimir};
        rgf1->show();
        rgf1->cbref->setCurrentIndex(month - 1);
    }
    return opened;
}

void print(int press, const PreviewTimeline::Milliseconds &times, const RunClock::Seconds &total)
{
    std::printf("press %d: wait form %.0f ms, preview shown %.0f ms, first paint %.0f ms, "
                "painted %.0f ms (%d page paint(s)); press returned %.0f ms wall, %.0f ms CPU\n",
                press, times.waitShown, times.previewShown, times.firstPaint, times.painted,
                times.pagePaints, total.wall * 1000, total.cpu * 1000);
}

} // namespace

int main(int argc, char *argv[])
{
    useOffscreenPlatformUnlessChosen();
    ProgramAppearance::useBrazilianDates();
    QApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
            QStringLiteral("Times a statement's print button up to its preview painted."));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("program"), QStringLiteral("Program folder (VESKA.INI)."),
                      QStringLiteral("folder")});
    parser.addOption({QStringLiteral("dialog"), QStringLiteral("rgf1 (the default) or rreo3."),
                      QStringLiteral("name"), QStringLiteral("rgf1")});
    parser.addOption({QStringLiteral("month"), QStringLiteral("Reference month."),
                      QStringLiteral("MM"), QStringLiteral("12")});
    parser.addOption({QStringLiteral("repeat"), QStringLiteral("Presses of the button."),
                      QStringLiteral("N"), QStringLiteral("1")});
    parser.process(application);
    const QString program = parser.value(QStringLiteral("program"));
    if (program.isEmpty())
        parser.showHelp(2);
    ProgramFolder::setPath(QDir(program).absolutePath() + u'/');
    EmbeddedEngineFolder::useBeside(program);
    ProgramAppearance::apply(application);
    try {
        Tdm dm;
        const PrintDialog dialog = openDialog(dm, parser.value(QStringLiteral("dialog")),
                                              parser.value(QStringLiteral("month")).toInt());
        PreviewTimeline timeline;
        application.installEventFilter(&timeline);
        const int presses = parser.value(QStringLiteral("repeat")).toInt();
        for (int press = 1; press <= presses; ++press) {
            RunClock clock;
            clock.start();
            timeline.start();
            QTest::mouseClick(dialog.print, Qt::LeftButton);
            print(press, timeline.times(), clock.elapsed());
        }
        return 0;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "Preview run failed: %s\n", error.what());
        return 1;
    }
}
