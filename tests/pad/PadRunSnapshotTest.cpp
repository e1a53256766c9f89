#include "ConcurrentPosting.h"
#include "RecordingMessageSink.h"
#include "RecordingPadObserver.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "googletest.h"

#include "SamplePadRun.h"

#include "pad/PadRunSettings.h"
#include "shell/AccountingDatabase.h"

#include <QDir>

#include <map>
#include <memory>

namespace {

// What a colleague posts at another workstation: a copy of every commitment, with its
// settlements, invoices and payments, under new keys, and of every contract, the copied
// commitments citing the first copied contract; each table committed at once.
void post(ConcurrentPosting &colleague)
{
    const QString newKey = QStringLiteral("PKEMP + 1000000");
    colleague.copyRows(QStringLiteral("CONTRATOS"), QStringLiteral("CODIGO not starting with 'N'"),
                       {{QStringLiteral("CODIGO"), QStringLiteral("'N' || CODIGO")}});
    colleague.copyRows(QStringLiteral("DESPES"), QStringLiteral("PKEMP < 1000000"),
                       {{QStringLiteral("PKEMP"), newKey},
                        {QStringLiteral("NEMPG"), QStringLiteral("NEMPG + 90000")},
                        {QStringLiteral("CONTRATO"),
                         QStringLiteral("(select min(CODIGO) from CONTRATOS where CODIGO "
                                        "starting with 'N')")}});
    for (const char *table : {"DESSUB", "VIEWLIQ", "NOTA", "RATEIO_PAGAMENTO"}) {
        colleague.copyRows(QString::fromLatin1(table), QStringLiteral("PKEMP < 1000000"),
                           {{QStringLiteral("PKEMP"), newKey}});
    }
}

// December runs of entity 1 of the sample with every file checked and every writer.
class PadRunSnapshotTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        sample = std::make_unique<SamplePadRun>(
                SampleScale {.months = 12, .entities = 2, .rowsPerMonth = 2, .tenders = 10});
    }
    static void TearDownTestSuite() { sample.reset(); }

    static inline std::unique_ptr<SamplePadRun> sample;
    RecordingMessageSink sink;
};

// A colleague posts commitments and contracts right after the run's first file (EMPENHO): every
// file of the run, the previous-year files included, is the same, byte for byte, as the files
// of a run without the colleague, as each read the database as it was when the run began. The
// next run reads what was posted.
TEST_F(PadRunSnapshotTest, FilesAreThoseOfARunWithoutTheColleague)
{
    RecordingPadObserver quietObserver;
    const QString quietOutput = sample->runDecemberOfEveryFile(quietObserver);
    ASSERT_FALSE(quietOutput.isEmpty());

    ConcurrentPosting colleague(
            AccountingDatabase::parameters(sample->sample().databasePath(QStringLiteral("2019"))));
    RecordingPadObserver busyObserver;
    bool posted = false;
    busyObserver.onProcessEvents = [&] {
        if (busyObserver.filesDone == 1 && !posted) {
            post(colleague);
            posted = true;
        }
    };
    const QString busyOutput = sample->runDecemberOfEveryFile(busyObserver);
    ASSERT_TRUE(posted);

    const auto quietFiles = filesIn(quietOutput);
    const auto busyFiles = filesIn(busyOutput);
    EXPECT_EQ(quietObserver.rows.size(), 29);
    ASSERT_EQ(busyFiles.size(), quietFiles.size());
    for (const auto &[name, bytes] : quietFiles)
        EXPECT_TRUE(busyFiles.at(name) == bytes) << name.toStdString() << " differs";

    RecordingPadObserver nextObserver;
    const QString nextOutput = sample->runDecemberOfEveryFile(nextObserver);
    for (const char *name : {"EMPENHO.txt", "LIQUIDAC.txt", "PAGAMENT.txt"}) {
        const QString file = QString::fromLatin1(name);
        EXPECT_GT(fileBytes(nextOutput + file).count('\n'), quietFiles.at(file).count('\n'))
                << name;
    }
}

} // namespace
