#include "HeadlessRunProcess.h"
#include "SmallTmpfs.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "googletest.h"

#include "OneMonthSample.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionGuard.h"
#include "shell/AccountingDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <memory>

namespace {

// The files of the run, in the order it writes them, and files of the folder it does not write.
const QStringList runFiles
        = {"EMPENHO.txt", "LIQUIDAC.txt", "PAGAMENT.txt", "BAL_DESP.txt", "DECRETO.txt"};
const QStringList otherFiles = {"RECEITA.txt", "BAL_REC.txt", "CREDOR.TXT"};
const QString items = QStringLiteral("EMPENHO,LIQUIDAC,PAGAMENT,BAL_DESP,DECRETO");
// A bystander of an earlier run takes a page of the disk; the run's own older files take none,
// so that the room the run finds is exactly what the test gives it.
const QByteArray olderBystander = "arquivo de uma geração anterior\r\n";
constexpr qint64 pageBytes = 4096;

qint64 pagesOf(qint64 bytes)
{
    return (bytes + pageBytes - 1) / pageBytes;
}

// The headless PAD run of the files for entity 1 for January on the sample's program folder.
class PadRun : public HeadlessRunProcess
{
public:
    PadRun(const QString &programFolder, const QString &outputFolder)
        : HeadlessRunProcess(
                QStringLiteral(ZOBRIA_PAD_RUN),
                {"--folder", programFolder, "--entity", "1", "--month", "1", "--files", items},
                outputFolder)
    { }
};

// The headless PAD run on the demo's sample municipality, one month, failing half-way as a
// user's disk or folder makes it fail.
class PadRunFailureTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        HeadlessRunProcess::skipLeakCheckAtExit();
        sample = buildOneMonthSample(programFolder);
    }
    static void TearDownTestSuite() { sample.reset(); }

    // The folder holds the older files of an earlier run: the run's own empty, the others not.
    static void putOlderFiles(const QString &folder)
    {
        for (const QString &name : runFiles + otherFiles) {
            QFile file(folder + u'/' + name);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            if (otherFiles.contains(name)) {
                ASSERT_EQ(file.write(olderBystander), olderBystander.size());
            }
        }
    }

    static QByteArray olderBytes(const QString &name)
    {
        return otherFiles.contains(name) ? olderBystander : QByteArray();
    }

    static inline QString programFolder;
    static inline std::unique_ptr<SampleMunicipality> sample;
};

// The output folder on a small disk holding the older files, with room for the run's first two
// files alone (measured by a run into a folder of its own): the run fails on a later file with
// the disk's reason, and says which files it wrote, that the one in progress was discarded and
// that the older ones stayed; and so they are on the disk, no temporary file left.
TEST_F(PadRunFailureTest, AFullDiskStopsTheRunSayingWhatItWroteAndWhatItKept)
{
    const QString measured = TestEnvironment::newFolder();
    {
        PadRun whole(programFolder, measured);
        ASSERT_TRUE(whole.finish());
        ASSERT_EQ(whole.exitCode(), 0) << whole.said().toStdString();
    }
    const QString output = TestEnvironment::newFolder();
    // The lock file, the bystanders and the first two files.
    const qint64 room
            = pageBytes
              * (1 + otherFiles.size() + pagesOf(QFileInfo(measured + u'/' + runFiles[0]).size())
                 + pagesOf(QFileInfo(measured + u'/' + runFiles[1]).size()));
    const SmallTmpfs disk(output, room);
    if (!disk.mounted())
        GTEST_SKIP() << "this user may not mount a file system";
    putOlderFiles(output);

    PadRun run(programFolder, output);
    ASSERT_TRUE(run.finish());

    const QString errors = run.errors();
    EXPECT_EQ(run.exitCode(), 1) << errors.toStdString();
    const QRegularExpressionMatch account
            = QRegularExpression(
                      QStringLiteral("Não foi possível gravar o arquivo %1/(\\S+): não há espaço "
                                     "livre no disco\\.\\n\\nGeração dos arquivos do PAD "
                                     "interrompida por esse erro: \\d+ arquivos? gravados? "
                                     "completos? \\(([^)]*)\\) nesta execução; o arquivo \\1, em "
                                     "andamento, foi descartado; nenhum arquivo seguinte foi "
                                     "gerado; os demais arquivos da pasta ficaram como "
                                     "estavam\\.")
                              .arg(QRegularExpression::escape(output)))
                      .match(errors);
    ASSERT_TRUE(account.hasMatch()) << errors.toStdString();
    const QStringList saidWritten = account.captured(2).split(QStringLiteral(", "));
    const qsizetype failed = runFiles.indexOf(account.captured(1));
    ASSERT_GT(failed, 0) << errors.toStdString();
    EXPECT_EQ(saidWritten, runFiles.first(failed));
    for (const QString &name : runFiles + otherFiles) {
        const bool written = saidWritten.contains(name);
        EXPECT_EQ(fileBytes(output + u'/' + name) == olderBytes(name), !written)
                << name.toStdString();
    }
    EXPECT_EQ(QDir(output).entryList(QDir::Files | QDir::Hidden, QDir::Name).size(),
              runFiles.size() + otherFiles.size());
}

// A colleague's open edit of the entities holds the run before its files, the output folder
// already locked; the folder is removed meanwhile. Once the row is let go the run fails on its
// first file and says the folder is gone, in Portuguese alone: none of the platform's English on
// the console about the lock file that went with the folder.
TEST_F(PadRunFailureTest, AFolderRemovedDuringTheRunIsSaidGone)
{
    const QString output = TestEnvironment::newFolder();
    Connection holder(AccountingDatabase::parameters(sample->databasePath(QStringLiteral("2019"))));
    // Without their court codes the run fills them, lifting the entities' lock dates.
    Query(holder, QStringLiteral("update TABEMPRESA set CODAUDESP = null")).execute();
    TransactionGuard holding(holder);
    Query(holder, QStringLiteral("update TABEMPRESA set TRAVA = TRAVA")).execute();
    PadRun run(programFolder, output);
    ASSERT_TRUE(run.waitForLine("Aguardando a liberação do registro (entidade 1)"))
            << run.said().toStdString();
    ASSERT_TRUE(QDir(output).removeRecursively());
    holding.rollback();
    ASSERT_TRUE(run.finish());

    EXPECT_EQ(run.exitCode(), 1) << run.errors().toStdString();
    EXPECT_EQ(run.errors(),
              QStringLiteral("Falha na geração dos arquivos do PAD: Não foi possível gravar o "
                             "arquivo %1/EMPENHO.txt: a pasta não existe.\n\nGeração dos arquivos "
                             "do PAD interrompida por esse erro: a pasta %1 deixou de existir "
                             "durante a geração; nenhum arquivo foi gravado nesta execução; o "
                             "arquivo EMPENHO.txt, em andamento, foi descartado; nenhum arquivo "
                             "seguinte foi gerado.\n")
                      .arg(output));
    EXPECT_FALSE(QFile::exists(output));
}

} // namespace
