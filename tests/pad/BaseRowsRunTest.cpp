#include "RecordingPadObserver.h"
#include "StatementReads.h"
#include "googletest.h"

#include "SamplePadRun.h"

#include "pad/PadFileFrame.h"
#include "pad/PadFileItems.h"

#include <QRegularExpression>

#include <map>
#include <memory>
#include <optional>

namespace {

using BaseRun = SamplePadRun::RunOutcome;

// One source of a totals statement ("SELECT key, totals FROM TABLE A ... WHERE ... GROUP BY
// ..."), told from its text: its table, its alias and the rows it reads for the run. A statement
// of several sources joins one such select each by UNION ALL.
struct SourceRows
{
    QString table;
    QString alias;
    // From the statement's FROM to its GROUP BY.
    QString fromWhere;
    QString sql;

    static SourceRows of(const QString &totalsSql)
    {
        const qsizetype from = outerFromOf(totalsSql);
        const qsizetype group = totalsSql.lastIndexOf(QStringLiteral(" GROUP BY "));
        const QStringList words = totalsSql.mid(from + 6).split(u' ', Qt::SkipEmptyParts).mid(0, 2);
        return {words.value(0), words.value(1), totalsSql.mid(from, group - from), totalsSql};
    }

    // The select's own FROM, not one inside parentheses ("EXTRACT(MONTH FROM ...)").
    static qsizetype outerFromOf(const QString &select)
    {
        const QString from = QStringLiteral(" FROM ");
        int depth = 0;
        for (qsizetype at = 0; at < select.size(); ++at) {
            if (select[at] == u'(')
                ++depth;
            else if (select[at] == u')')
                --depth;
            else if (depth == 0 && QStringView(select).mid(at).startsWith(from))
                return at;
        }
        return -1;
    }

    static QList<SourceRows> allOf(const QString &totalsSql)
    {
        QList<SourceRows> sources;
        for (const QString &select : totalsSql.split(QStringLiteral(" UNION ALL ")))
            sources << of(select);
        return sources;
    }

    // The columns of the table that the statement's totals and key are made of.
    QStringList damageableColumns() const
    {
        const StatementReads reads(sql);
        QStringList columns;
        for (const QString &reference : reads.references()) {
            if (reference.section(u'.', 0, 0) == alias && !reads.itemNamesOf(reference).isEmpty())
                columns << reference.section(u'.', 1);
        }
        columns.sort();
        return columns;
    }

    // Sets the column to null on the first of the run's source rows that has it.
    QString nullOnOneRow(const QString &column) const
    {
        return QStringLiteral("UPDATE %1 SET %2 = NULL WHERE RDB$DB_KEY = (SELECT FIRST 1 "
                              "%3.RDB$DB_KEY%4 AND %3.%2 IS NOT NULL ORDER BY %3.RDB$DB_KEY)")
                .arg(table, column, alias, fromWhere);
    }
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
        baseline = sample->runAfter(QString(), items);
    }
    static void TearDownTestSuite() { sample.reset(); }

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
        ASSERT_TRUE(baseline->baseKinds.contains(fileName));
        if (baseline->baseKinds.value(fileName) == PadBaseRows::Kind::Records) {
            EXPECT_FALSE(baseline->baseCounts.value(fileName).isEmpty());
        }
    }
    // The files of records the run writes every month.
    for (const char *records : {"EMPENHO.txt", "LIQUIDAC.txt", "PAGAMENT.txt", "DECRETO.txt"}) {
        EXPECT_EQ(baseline->baseKinds.value(QString::fromLatin1(records)),
                  PadBaseRows::Kind::Records)
                << records;
    }
}

// On the clean sample every file of records accounts for each row of its source, and every
// file of sums carries its source's totals.
TEST_F(BaseRowsRunTest, TheCleanSampleAccountsForEveryBaseRowAndTotal)
{
    ASSERT_TRUE(baseline && !baseline->refused);
    QStringList unaccounted;
    for (const QString &finding : baseline->findings) {
        if (finding.startsWith(QStringLiteral("BASE_01|"))
            || finding.startsWith(QStringLiteral("TOT_01|")))
            unaccounted << finding;
    }
    EXPECT_TRUE(unaccounted.isEmpty()) << unaccounted.join(u'\n').toStdString();
}

TEST_F(BaseRowsRunTest, ATableAFileOfRecordsJoinsEmptiedKeepsItsRecordsOrIsAFinding)
{
    ASSERT_TRUE(baseline && !baseline->refused);
    std::map<QString, QSet<QString>> joinsByFile;
    for (auto file = baseline->baseKinds.cbegin(); file != baseline->baseKinds.cend(); ++file) {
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
            const std::optional<BaseRun> run = sample->runAfter(
                    QStringLiteral("DELETE FROM ") + table, {itemWriting(fileName)});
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

// Every file of sums that declares its source's totals, taken from the run: each column the
// totals statement adds up or keys by is set to null on one of the run's source rows (in a
// transaction then rolled back), and the file written again alone. The file must be as it was
// or the run must log a finding of it; and the totals check must have told a difference on
// some damage of each file.
TEST_F(BaseRowsRunTest, ANullOnOneSourceRowOfAFileOfSumsLeavesItAsItWasOrIsAFinding)
{
    ASSERT_TRUE(baseline && !baseline->refused);
    for (const char *sums : {"TCE_4111.txt", "BAL_DESP.txt", "BAL_REC.txt", "RECEITA.txt"})
        ASSERT_TRUE(baseline->baseTotals.contains(QString::fromLatin1(sums))) << sums;
    QStringList failures;
    for (auto file = baseline->baseTotals.cbegin(); file != baseline->baseTotals.cend(); ++file) {
        const QString &fileName = file.key();
        ASSERT_EQ(baseline->baseKinds.value(fileName), PadBaseRows::Kind::Sums)
                << fileName.toStdString();
        int totalsFindings = 0;
        for (const SourceRows &source : SourceRows::allOf(file.value().sql)) {
            for (const QString &column : source.damageableColumns()) {
                const std::optional<BaseRun> run
                        = sample->runAfter({source.nullOnOneRow(column), file.value().params},
                                           {itemWriting(fileName)});
                if (!run || run->refused)
                    continue;
                const QStringList found = newFindings(*run, fileName);
                totalsFindings += int(
                        found.filter(QRegularExpression(QStringLiteral("^TOT_01\\|"))).size());
                const auto written = run->files.find(fileName);
                if (written != run->files.end() && written->second == baseline->files.at(fileName))
                    continue;
                if (found.isEmpty())
                    failures << fileName + u'|' + source.table + u'.' + column
                                        + QStringLiteral(": file changed without a finding");
            }
        }
        EXPECT_GT(totalsFindings, 0) << fileName.toStdString();
    }
    EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
}

} // namespace
