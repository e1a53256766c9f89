#include "RecordingPadObserver.h"
#include "StatementReads.h"
#include "googletest.h"

#include "SamplePadRun.h"

#include "pad/PadFileFrame.h"
#include "pad/PadFileItems.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"

#include <QDir>
#include <QFile>

#include <map>
#include <memory>
#include <optional>

namespace {

// What a December run of the sample's entity 1 wrote: each file's bytes, the findings logged
// ("SEQ|TIPO|ID|ERRO"), the statements each file read and what each declared of its base rows.
struct BaseRun
{
    bool refused = false;
    std::map<QString, QByteArray> files;
    QSet<QString> findings;
    QMap<QString, QStringList> statements;
    QMap<QString, PadBaseRows::Kind> kinds;
    QMap<QString, QStringList> counts;
};

// Every PAD file declares what its lines stand for; a file of records counts the rows of its
// source for the run, and the run checks that each is written or reported. The writers are
// enumerated from the item list, the joins from the statements the files run: for every table a
// file of records joins, its rows are deleted on the sample (in a transaction then rolled back)
// and the file written again alone. It must be as it was, or say what it lost.
class BaseRowsRunTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        sample = std::make_unique<SamplePadRun>(
                SampleScale {.months = 12, .entities = 2, .rowsPerMonth = 1, .tenders = 0});
        QList<PadItem> items;
        for (const PadItemInfo &info : PadFileItems::all())
            items << info.item;
        baseline = runAlone(items, {});
    }
    static void TearDownTestSuite() { sample.reset(); }

    static std::optional<BaseRun> runAlone(const QList<PadItem> &items, const QString &damage)
    {
        Connection &connection = sample->connection();
        connection.startTransaction();
        if (!damage.isEmpty()) {
            try {
                Query(connection, damage).execute();
            } catch (const DatabaseError &) {
                connection.rollback();
                return std::nullopt;
            }
        }
        RecordingPadObserver observer;
        const QString folder = sample->runDecemberOf(items, observer);
        if (connection.inTransaction())
            connection.rollback();
        BaseRun result;
        result.refused = folder.isEmpty();
        result.statements = observer.statements;
        result.kinds = observer.baseKinds;
        result.counts = observer.baseCounts;
        for (const QString &finding : sample->findingTexts())
            result.findings.insert(finding);
        for (const QString &name : QDir(folder).entryList(QDir::Files)) {
            QFile file(folder + name);
            if (file.open(QIODevice::ReadOnly))
                result.files[name] = file.readAll();
        }
        return result;
    }

    static PadItem itemWriting(const QString &fileName)
    {
        for (const PadItemInfo &info : PadFileItems::all()) {
            for (const PadItemFile &file : info.files) {
                if (file.fileName == fileName)
                    return info.item;
            }
        }
        ADD_FAILURE() << "no item writes " << fileName.toStdString();
        return PadItem::EMPENHO;
    }

    // The new findings of the file's type.
    static QStringList newFindings(const BaseRun &run, const QString &fileName)
    {
        const QString type = PadFileFrame::findingType(fileName);
        QStringList found;
        for (const QString &finding : run.findings) {
            if (!baseline->findings.contains(finding) && finding.section(u'|', 1, 1) == type)
                found << finding;
        }
        return found;
    }

    static inline std::unique_ptr<SamplePadRun> sample;
    static inline std::optional<BaseRun> baseline;
};

TEST_F(BaseRowsRunTest, EveryFileDeclaresWhatItsLinesStandFor)
{
    ASSERT_TRUE(baseline && !baseline->refused);
    for (const QString &fileName : PadFileItems::fileNames()) {
        SCOPED_TRACE(fileName.toStdString());
        ASSERT_TRUE(baseline->files.count(fileName) > 0) << "the December run did not write it";
        ASSERT_TRUE(baseline->kinds.contains(fileName));
        if (baseline->kinds.value(fileName) == PadBaseRows::Kind::Records) {
            EXPECT_FALSE(baseline->counts.value(fileName).isEmpty());
        }
    }
    // The files of records the run writes every month.
    for (const char *records : {"EMPENHO.txt", "LIQUIDAC.txt", "PAGAMENT.txt", "DECRETO.txt"}) {
        EXPECT_EQ(baseline->kinds.value(QString::fromLatin1(records)), PadBaseRows::Kind::Records)
                << records;
    }
}

// On the clean sample every file of records accounts for each row of its source.
TEST_F(BaseRowsRunTest, TheCleanSampleAccountsForEveryBaseRow)
{
    ASSERT_TRUE(baseline && !baseline->refused);
    QStringList unaccounted;
    for (const QString &finding : baseline->findings) {
        if (finding.startsWith(QStringLiteral("BASE_01|")))
            unaccounted << finding;
    }
    EXPECT_TRUE(unaccounted.isEmpty()) << unaccounted.join(u'\n').toStdString();
}

TEST_F(BaseRowsRunTest, ATableAFileOfRecordsJoinsEmptiedKeepsItsRecordsOrIsAFinding)
{
    ASSERT_TRUE(baseline && !baseline->refused);
    std::map<QString, QSet<QString>> joinsByFile;
    for (auto file = baseline->kinds.cbegin(); file != baseline->kinds.cend(); ++file) {
        if (file.value() != PadBaseRows::Kind::Records)
            continue;
        for (const QString &sql : baseline->statements.value(file.key()))
            joinsByFile[file.key()].unite(StatementReads(sql).joinedTables());
    }
    ASSERT_TRUE(joinsByFile[QStringLiteral("EMPENHO.txt")].contains(QStringLiteral("DESDIS")));
    QStringList failures;
    int damaged = 0;
    for (const auto &[fileName, tables] : joinsByFile) {
        for (const QString &table : tables) {
            const std::optional<BaseRun> run
                    = runAlone({itemWriting(fileName)}, QStringLiteral("DELETE FROM ") + table);
            if (!run || run->refused)
                continue;
            ++damaged;
            // A value the join gives may change (the null rule's concern); a record may not
            // vanish or be doubled unsaid.
            const auto written = run->files.find(fileName);
            if (written != run->files.end()
                && written->second.count('\n') == baseline->files.at(fileName).count('\n'))
                continue;
            const QString what = fileName + u'|' + table;
            if (newFindings(*run, fileName).isEmpty())
                failures << what + QStringLiteral(": records lost or added without a finding");
        }
    }
    EXPECT_GT(damaged, 0);
    EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
}

} // namespace
