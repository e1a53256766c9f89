#include "ServedSampleTest.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <csignal>
#include <sys/resource.h>

namespace {

// Smaller than each annex's PDF (some 30 KB), larger than its spreadsheet.
constexpr rlim_t diskRoom = 16 * 1024;

const QByteArray olderAnnex = "%PDF-1.4 anexo do mês anterior";

class ReportRunFullDiskTest : public ServedSampleTest
{ };

// The headless annex run of a workstation on the demo's sample municipality, in a process whose
// files may not grow past a few kilobytes: every write beyond fails as on a full disk. The
// database is a server's, so that only the run's own files meet the limit. Each annex's
// spreadsheet, smaller, is still written when its PDF is not, and every file not written is
// named.
TEST_F(ReportRunFullDiskTest, TheRunFailsNamingEveryFileNotWrittenAndKeepsTheOlderOne)
{
    sample.build({.months = 1, .entities = 2, .rowsPerMonth = 10});
    ASSERT_TRUE(serveSample());
    const QString annex = output + QStringLiteral("/anexo1.pdf");
    {
        QFile older(annex);
        ASSERT_TRUE(older.open(QIODevice::WriteOnly));
        older.write(olderAnnex);
    }

    QProcess run;
    run.setChildProcessModifier([] {
        rlimit limit {};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = diskRoom;
        setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, SIG_IGN);
    });
    run.start(QStringLiteral(ZOBRIA_REPORT_RUN), {"--program", workstation, "--folder", output});
    ASSERT_TRUE(run.waitForFinished(120'000));
    const std::string errors = QString::fromLocal8Bit(run.readAllStandardError()).toStdString();

    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.exitCode(), 1) << errors;
    for (const char *pdf : {"/anexo1.pdf", "/anexo2.pdf", "/anexo3.pdf"})
        EXPECT_THAT(errors,
                    testing::HasSubstr("Não foi possível gravar o arquivo " + output.toStdString()
                                       + pdf + ": o arquivo excede o tamanho permitido"));
    EXPECT_THAT(errors,
                testing::HasSubstr("Arquivos não gravados: anexo1.pdf, anexo2.pdf, anexo3.pdf\n"));
    EXPECT_EQ(fileBytes(annex), olderAnnex);
    // No PDF came out whole, so none was put in place, and no temporary file was left.
    EXPECT_EQ(QDir(output).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList {"anexo1.pdf", "anexo1.xlsx", "anexo2.xlsx", "anexo3.xlsx"}));
    for (const char *spreadsheet : {"/anexo1.xlsx", "/anexo2.xlsx", "/anexo3.xlsx"})
        EXPECT_TRUE(fileBytes(output + QString::fromLatin1(spreadsheet)).startsWith("PK"))
                << spreadsheet;
}

} // namespace
