#include "RecordingPadObserver.h"
#include "StatementReads.h"
#include "googletest.h"

#include "SamplePadRun.h"
#include "StatementJoins.h"

#include "pad/PadFileFrame.h"
#include "pad/PadFileItems.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/RowCursor.h"

#include <QRegularExpression>

#include <algorithm>
#include <iostream>
#include <memory>
#include <optional>
#include <vector>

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

// A file of records, one of its statements' JOIN clauses and the key of the row that clause
// joins to one of the statement's records.
struct JoinedRow
{
    QString file;
    StatementJoin join;
    Value key;
    QString keyText;
};

// Every PAD file declares what its lines stand for; a file of records counts the rows of its
// source for the run, and the run checks that each is written or reported. The writers are
// enumerated from the item list, the joins from the statements the files run: for every table a
// file of records joins, the row one record of the run joins is deleted on the sample (in a
// transaction then rolled back) and the file written again alone. It must keep its records, or
// say which it lost.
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

    // The joins of the files of records, each with the key its joined table has for one record
    // of the run; a join no record of the run has a row of is noted in untried.
    static std::vector<JoinedRow> joinedRowsOfOneRecord(QStringList &untried)
    {
        std::vector<JoinedRow> rows;
        QSet<QString> seen;
        for (auto file = baseline->baseKinds.cbegin(); file != baseline->baseKinds.cend(); ++file) {
            if (file.value() != PadBaseRows::Kind::Records)
                continue;
            for (const NamedStatement &statement : baseline->statements.value(file.key())) {
                for (const StatementJoin &join : StatementJoin::of(statement.sql)) {
                    const QString what = file.key() + u'|' + join.table + u'.' + join.column;
                    if (join.column.isEmpty() || seen.contains(what))
                        continue;
                    seen.insert(what);
                    std::optional<JoinedRow> row = joinedRow(file.key(), join, statement.params);
                    if (row)
                        rows.push_back(*row);
                    else
                        untried << what + QStringLiteral(": no record of the run joins a row");
                }
            }
        }
        return rows;
    }

    static std::optional<JoinedRow> joinedRow(const QString &file, const StatementJoin &join,
                                              const std::vector<std::pair<QString, Value>> &params)
    {
        try {
            RowCursor cursor(sample->connection(), {join.firstJoinedKey(), params});
            cursor.open();
            if (!cursor.next())
                return std::nullopt;
            JoinedRow row {file, join, cursor.value(0), cursor.text(0).trimmed()};
            cursor.close();
            return row;
        } catch (const DatabaseError &) {
            return std::nullopt;
        }
    }

    // The file's run after the joined row is deleted, or where a constraint keeps it, after the
    // join column of one row that refers to it is set to null.
    static std::optional<BaseRun> runWithout(const JoinedRow &row)
    {
        const std::vector<std::pair<QString, Value>> key {{QStringLiteral("JOINED_KEY"), row.key}};
        const QList<PadItem> items {itemWriting(row.file)};
        std::optional<BaseRun> run
                = sample->runAfter({QStringLiteral("DELETE FROM %1 WHERE %2 = :JOINED_KEY")
                                            .arg(row.join.table, row.join.column),
                                    key},
                                   items);
        if (run)
            return run;
        const QString referring = row.join.other.section(u'.', 1);
        for (const QString &table : referringTables(row.file, row.join.other.section(u'.', 0, 0))) {
            run = sample->runAfter(
                    {QStringLiteral("UPDATE %1 SET %2 = NULL WHERE %2 = :JOINED_KEY ROWS 1")
                             .arg(table, referring),
                     key},
                    items);
            if (run)
                return run;
        }
        return std::nullopt;
    }

    // The tables the alias stands for in the file's statements.
    static QStringList referringTables(const QString &file, const QString &alias)
    {
        QStringList tables;
        for (const NamedStatement &statement : baseline->statements.value(file))
            tables << StatementReads(statement.sql).tablesOf(alias);
        tables.removeDuplicates();
        return tables;
    }

    // Whether the joined table only selects the file's records: the file's declared base rows
    // join it too, and its statements read no value of it but the join's key (the list of the
    // accounts that are extra-budgetary). A row deleted from it takes its records out of the
    // file's source, not out of the file alone.
    static bool selectsTheSource(const JoinedRow &row)
    {
        bool declared = false;
        for (const QString &count : baseline->baseCounts.value(row.file))
            declared = declared || StatementReads(count).tables().contains(row.join.table);
        if (!declared)
            return false;
        for (const NamedStatement &statement : baseline->statements.value(row.file)) {
            const StatementReads reads(statement.sql);
            for (const QString &reference : reads.references()) {
                if (reads.tablesOf(reference.section(u'.', 0, 0)).contains(row.join.table)
                    && reference.section(u'.', 1) != row.join.column)
                    return false;
            }
        }
        return true;
    }

    // Whether a finding tells the record: the base account of the file's source naming the
    // record without a line ("BASE: DESPES, EMPENHO: 1/2019/12"), or a finding that names the
    // joined key.
    static bool tellsTheRecord(const QStringList &findings, const QString &key)
    {
        const QRegularExpression named(QStringLiteral("(^|[^A-Z0-9_])%1($|[^A-Z0-9_])")
                                               .arg(QRegularExpression::escape(key.toUpper())));
        const QRegularExpression baseRecord(QStringLiteral("^BASE: [^,]+, [^:]+: \\S"));
        return std::any_of(findings.begin(), findings.end(), [&](const QString &finding) {
            if (finding.startsWith(QStringLiteral("BASE_01|")))
                return baseRecord.match(finding.section(u'|', 2, 2)).hasMatch();
            return named.match(finding.toUpper()).hasMatch();
        });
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

// For every file of records, every table its statements join (taken from their text), the
// joined row of one record of the run is deleted on the sample (in a transaction then rolled
// back), or where a constraint keeps it, the join column of the row that refers to it is set to
// null; and the file is written again alone. It must keep its record count, or a new finding of
// the file must tell the record left out: by its key, or by the base account of its source.
TEST_F(BaseRowsRunTest, TheJoinedRowOfOneRecordDeletedKeepsTheRecordsOrAFindingTellsIt)
{
    ASSERT_TRUE(baseline && !baseline->refused);
    QStringList untried;
    const std::vector<JoinedRow> rows = joinedRowsOfOneRecord(untried);
    const auto joins = [&rows](const char *file, const char *table) {
        return std::any_of(rows.begin(), rows.end(), [&](const JoinedRow &row) {
            return row.file == QLatin1String(file) && row.join.table == QLatin1String(table);
        });
    };
    // The statements were read: the commitments join their allocation.
    ASSERT_TRUE(joins("EMPENHO.txt", "DESDIS"));
    QStringList failures;
    QSet<QString> damagedFiles;
    for (const JoinedRow &row : rows) {
        const QString what
                = row.file + u'|' + row.join.table + u'.' + row.join.column + u'=' + row.keyText;
        const std::optional<BaseRun> run = runWithout(row);
        if (!run) {
            untried << what + QStringLiteral(": the database keeps the row and its reference");
            continue;
        }
        damagedFiles.insert(row.file);
        // A refused run tells the user so.
        if (run->refused || selectsTheSource(row))
            continue;
        const auto written = run->files.find(row.file);
        if (written != run->files.end()
            && written->second.count('\n') == baseline->files.at(row.file).count('\n'))
            continue;
        if (!tellsTheRecord(newFindings(*run, row.file), row.keyText))
            failures << what + QStringLiteral(": records lost or added without a finding");
    }
    QStringList undamaged;
    for (auto file = baseline->baseKinds.cbegin(); file != baseline->baseKinds.cend(); ++file) {
        if (file.value() == PadBaseRows::Kind::Records && !damagedFiles.contains(file.key()))
            undamaged << file.key();
    }
    EXPECT_TRUE(undamaged.isEmpty()) << undamaged.join(u' ').toStdString();
    EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
    // What the sample cannot show (no record of the run joins such a row) is told, not failed.
    for (const QString &join : untried)
        std::cout << "Not tried on the sample: " << join.toStdString() << '\n';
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
