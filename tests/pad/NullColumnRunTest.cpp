#include "RecordingPadObserver.h"
#include "StatementReads.h"
#include "googletest.h"

#include "SamplePadRun.h"

#include "export/EntityGroup.h"
#include "pad/PadFileItems.h"

#include "platform/db/Query.h"

#include <QRegularExpression>

#include <iostream>

#include <map>
#include <memory>

namespace {

// Cases a file leaves out by its own definition, as "FILE|TABLE.COLUMN": the journal file holds
// the journal lines that carry a control number, and a line without one is not the journal's
// (a line not yet numbered cannot be told from one never numbered). A case listed here that is
// told or leaves the file as it was is printed, so that the list only shrinks.
const QSet<QString> outsideByDefinition = {QStringLiteral("TCE_4111|CONDIA_TCE.SEQ_SAGRES")};

using RunResult = SamplePadRun::RunOutcome;

// A column of a table, or a whole register, that some files read, and the names under which
// those files may report it.
struct Damage
{
    QSet<QString> files;
    QSet<QString> names;
    // By file, the select-list items that take the damaged value, each with whether the
    // statement gives its null a literal empty value (a COALESCE).
    QMap<QString, QList<std::pair<QString, bool>>> items;
    // By file, whether every statement of the file gives the damaged value a literal wherever
    // it reads it (a COALESCE, in a condition as in a select list).
    QMap<QString, bool> defaultedEverywhere;
};

// Every PAD file's statements, as the files run them on the sample, give the columns and the
// registers the files read. Each column the schema lets be null is set to null on every row, and
// the rows of each joined table are deleted, one at a time, on the sample's clean year inside a
// transaction that is rolled back; the files that read it are written again, alone. Each must be
// as it was, or the run must log a new finding that names the column (or, for a register, a new
// finding at all): no null becomes a zero, a blank or a missing line in silence. A column a
// statement starts to read is tested without anyone listing it.
class NullColumnRunTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        sample = std::make_unique<SamplePadRun>(
                SampleScale {.months = 12, .entities = 2, .rowsPerMonth = 1, .tenders = 0});
        baseline = sample->runAfter(QString(), allItems());
        nullable = nullableColumns();
        tables = baseTables();
    }
    static void TearDownTestSuite() { sample.reset(); }

    static QList<PadItem> allItems()
    {
        QList<PadItem> items;
        for (const PadItemInfo &info : PadFileItems::all())
            items << info.item;
        return items;
    }

    static QList<PadItem> itemsWriting(const QSet<QString> &files)
    {
        QList<PadItem> items;
        for (const PadItemInfo &info : PadFileItems::all()) {
            for (const PadItemFile &file : info.files) {
                if (files.contains(file.fileName) && !items.contains(info.item))
                    items << info.item;
            }
        }
        return items;
    }

    // "TABLE.COLUMN" of every column of a table that the schema lets be null.
    static QSet<QString> nullableColumns()
    {
        Query query(sample->connection(),
                    QStringLiteral(
                            "SELECT TRIM(RF.RDB$RELATION_NAME) || '.' || TRIM(RF.RDB$FIELD_NAME) "
                            "FROM RDB$RELATION_FIELDS RF "
                            "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
                            "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                            "WHERE R.RDB$VIEW_BLR IS NULL AND COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 "
                            "AND COALESCE(RF.RDB$NULL_FLAG, 0) = 0 "
                            "AND COALESCE(F.RDB$NULL_FLAG, 0) = 0 AND F.RDB$COMPUTED_BLR IS NULL"));
        query.execute();
        QSet<QString> columns;
        while (query.next())
            columns.insert(query.value(0).toString());
        return columns;
    }

    // The tables (not views or procedures) of the database.
    static QSet<QString> baseTables()
    {
        Query query(
                sample->connection(),
                QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                               "WHERE RDB$VIEW_BLR IS NULL AND COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
        query.execute();
        QSet<QString> names;
        while (query.next())
            names.insert(query.value(0).toString());
        return names;
    }

    // The nullable columns the files' statements read, each with the files and the names under
    // which they may report it: the column's own name and those of the select-list items that
    // hold it.
    static std::map<QString, Damage> nullColumnsRead()
    {
        std::map<QString, Damage> columns;
        for (auto file = baseline->statements.cbegin(); file != baseline->statements.cend();
             ++file) {
            for (const NamedStatement &statement : file.value()) {
                const QString &sql = statement.sql;
                const StatementReads reads(sql);
                for (const QString &reference : reads.references()) {
                    const QString alias = reference.section(u'.', 0, 0);
                    const QString column = reference.section(u'.', 1);
                    if (onlySelectsTheEntity(sql, reference))
                        continue;
                    for (const QString &table : reads.tablesOf(alias)) {
                        const QString key = table + u'.' + column;
                        if (!nullable.contains(key))
                            continue;
                        Damage &damage = columns[key];
                        damage.files.insert(file.key());
                        damage.names.insert(column);
                        damage.defaultedEverywhere[file.key()]
                                = damage.defaultedEverywhere.value(file.key(), true)
                                  && reads.defaultedEverywhere(reference);
                        noteItems(damage, file.key(), reads, reference);
                    }
                }
            }
        }
        return columns;
    }

    // Whether the statement reads the column only in the run's entity filter. Such a column
    // decides which rows are the run's entity's: a row whose entity is null is no entity's, and
    // leaving it out is the filter's answer, not a value lost.
    static bool onlySelectsTheEntity(const QString &sql, const QString &reference)
    {
        const QString filter = EntityGroup::filterOn(EntityGroup::entityFilter(1), reference)
                                       .trimmed()
                                       .toUpper();
        const QString statement = sql.toUpper();
        const qsizetype filtered = statement.count(filter);
        const QRegularExpression word(QStringLiteral("(^|[^A-Z0-9_$.])%1($|[^A-Z0-9_$])")
                                              .arg(QRegularExpression::escape(reference)));
        qsizetype read = 0;
        for (auto match = word.globalMatch(statement); match.hasNext(); match.next())
            ++read;
        return filtered > 0 && filtered == read;
    }

    // The tables the files' statements join, each with the files that join it.
    static std::map<QString, Damage> registersJoined()
    {
        std::map<QString, Damage> registers;
        for (auto file = baseline->statements.cbegin(); file != baseline->statements.cend();
             ++file) {
            for (const NamedStatement &statement : file.value()) {
                const QString &sql = statement.sql;
                const StatementReads reads(sql);
                for (const QString &table : reads.joinedTables()) {
                    if (!tables.contains(table))
                        continue;
                    Damage &damage = registers[table];
                    damage.files.insert(file.key());
                    for (const QString &reference : reads.references()) {
                        if (reads.tablesOf(reference.section(u'.', 0, 0)).contains(table))
                            noteItems(damage, file.key(), reads, reference);
                    }
                }
            }
        }
        return registers;
    }

    static void noteItems(Damage &damage, const QString &file, const StatementReads &reads,
                          const QString &reference)
    {
        for (const QString &name : reads.itemNamesOf(reference)) {
            damage.names.insert(name);
            damage.items[file].append({name, reads.defaultedIn(reference, name)});
        }
    }

    // Whether the file may change without a finding: the damaged value reaches its lines only
    // through items whose null the layout writes as its empty value, declared by the writer
    // (an optional column) or by the statement (a COALESCE with a literal or the register's own
    // value), or the statements
    // give its null a literal wherever they read it.
    static bool emptyValueDeclared(const Damage &damage, const QString &file)
    {
        if (damage.defaultedEverywhere.value(file, false))
            return true;
        const QList<std::pair<QString, bool>> items = damage.items.value(file);
        if (items.isEmpty())
            return false;
        const QStringList optional = baseline->optionalColumns.value(file);
        for (const auto &[name, defaulted] : items) {
            if (!defaulted && !optional.contains(name, Qt::CaseInsensitive))
                return false;
        }
        return true;
    }

    static bool names(const QString &finding, const QSet<QString> &names)
    {
        for (const QString &name : names) {
            const QRegularExpression word(QStringLiteral("(^|[^A-Z0-9_])%1($|[^A-Z0-9_])")
                                                  .arg(QRegularExpression::escape(name)));
            if (word.match(finding.toUpper()).hasMatch())
                return true;
        }
        return false;
    }

    // The files of the damage that changed without a new finding that names it (any new
    // finding when anyFinding), as "FILE|what".
    // Whether the run logged a new finding of the file that names the damage (any new finding
    // of the file when anyFinding).
    static bool toldBy(const RunResult &run, const QString &type, const Damage &damage,
                       bool anyFinding)
    {
        for (const QString &finding : run.findings) {
            if (baseline->findings.contains(finding) || finding.section(u'|', 1, 1) != type)
                continue;
            if (anyFinding || names(finding, damage.names))
                return true;
        }
        return false;
    }

    // The files of the damage that changed without a finding of their own that tells it, as
    // "FILE|what".
    static QStringList untold(const QString &what, const Damage &damage, const RunResult &run,
                              bool anyFinding)
    {
        if (run.refused)
            return {};
        QStringList failures;
        for (const QString &file : damage.files) {
            const auto written = run.files.find(file);
            const auto before = baseline->files.find(file);
            const bool same = written != run.files.end() && before != baseline->files.end()
                              && written->second == before->second;
            const QString type = file.section(u'.', 0, 0).toUpper();
            const QString name = type + u'|' + what;
            const bool fails = !same && !emptyValueDeclared(damage, file)
                               && !toldBy(run, type, damage, anyFinding);
            if (fails && !outsideByDefinition.contains(name))
                failures << name;
            else if (!fails && outsideByDefinition.contains(name))
                std::cout << "Told now, to be taken off the list: " << name.toStdString() << '\n';
        }
        return failures;
    }

    static inline std::unique_ptr<SamplePadRun> sample;
    static inline std::optional<RunResult> baseline;
    static inline QSet<QString> nullable;
    static inline QSet<QString> tables;
};

// The columns a clean year leaves null are those the layouts write as empty: no row of the
// sample is left out for a null.
TEST_F(NullColumnRunTest, TheCleanYearLeavesNoRowOutForANull)
{
    ASSERT_TRUE(baseline && !baseline->refused);
    QStringList leftOut;
    for (const QString &finding : baseline->findings) {
        if (finding.contains(QStringLiteral("está vazio")))
            leftOut << finding;
    }
    EXPECT_TRUE(leftOut.isEmpty()) << leftOut.join(u'\n').toStdString();
}

TEST_F(NullColumnRunTest, EveryNullColumnAFileReadsLeavesTheFileAsItWasOrIsAFinding)
{
    ASSERT_TRUE(baseline && !baseline->refused);
    const std::map<QString, Damage> columns = nullColumnsRead();
    // The statements were read: the commitments' amount is one of their columns.
    ASSERT_TRUE(columns.count(QStringLiteral("DESPES.VADEM")) > 0);
    QStringList failures;
    for (const auto &[column, damage] : columns) {
        const QString table = column.section(u'.', 0, 0);
        const QString update
                = QStringLiteral("UPDATE %1 SET %2 = NULL").arg(table, column.section(u'.', 1));
        const std::optional<RunResult> run = sample->runAfter(update, itemsWriting(damage.files));
        if (run)
            failures << untold(column, damage, *run, false);
    }
    EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
}

TEST_F(NullColumnRunTest, EveryJoinedRegisterEmptiedLeavesTheFileAsItWasOrIsAFinding)
{
    ASSERT_TRUE(baseline && !baseline->refused);
    const std::map<QString, Damage> registers = registersJoined();
    ASSERT_TRUE(registers.count(QStringLiteral("DESFOR")) > 0);
    QStringList failures;
    for (const auto &[table, damage] : registers) {
        const std::optional<RunResult> run = sample->runAfter(
                QStringLiteral("DELETE FROM ") + table, itemsWriting(damage.files));
        if (run)
            failures << untold(table, damage, *run, true);
    }
    EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
}

// What one expenditure file tells of the damage: the code of each new finding and a text each
// names ("%1" the commitment's PKEMP); a null code when the file stays as it was.
struct FileTold
{
    const char *code;
    const char *named;
};

// A commitment of entity 1 that is settled and paid, or its allocation, damaged on the clean
// year: each expenditure file leaves out the rows that depend on it and tells each one, so that
// its lines and its findings together are the lines of the clean run.
struct LeftOutCase
{
    const char *name;
    // A change of the schema that the damage needs, committed before it; or null.
    const char *schema;
    // Makes the damage on the commitment of PKEMP %1 (allocation FICHA %2).
    const char *damage;
    // EMPENHO, LIQUIDAC, PAGAMENT.
    FileTold told[3];
};

class ExpenditureLeftOutTest : public NullColumnRunTest,
                               public testing::WithParamInterface<LeftOutCase>
{
protected:
    static qsizetype linesOf(const RunResult &run, const QString &file)
    {
        const auto found = run.files.find(file);
        return found == run.files.end() ? -1 : found->second.count('\n');
    }

    static QStringList commitmentPicked()
    {
        Query query(sample->connection(),
                    QStringLiteral("SELECT FIRST 1 A.PKEMP, A.FICHA FROM DESPES A INNER JOIN "
                                   "DESDIS B ON B.FICHA = A.FICHA WHERE B.EMPRESA = 1 AND "
                                   "B.EXTRA = 'N' AND EXISTS (SELECT 1 FROM RATEIO_PAGAMENTO R "
                                   "WHERE R.PKEMP = A.PKEMP) ORDER BY A.PKEMP"));
        query.execute();
        if (!query.next())
            return {};
        return {query.value(0).toString(), query.value(1).toString()};
    }
};

TEST_P(ExpenditureLeftOutTest, EveryRowLeftOutIsAFindingAndTheLinesAddUp)
{
    const LeftOutCase &leftOut = GetParam();
    ASSERT_TRUE(baseline && !baseline->refused);
    const QStringList picked = commitmentPicked();
    ASSERT_EQ(picked.size(), 2) << "the sample has no commitment to damage";
    if (leftOut.schema)
        Query(sample->connection(), QString::fromLatin1(leftOut.schema)).execute();
    const QList<PadItem> items = {PadItem::EMPENHO, PadItem::LIQUIDAC, PadItem::PAGAMENT};
    QString damage = QString::fromLatin1(leftOut.damage);
    damage.replace(QStringLiteral("%1"), picked.at(0)).replace(QStringLiteral("%2"), picked.at(1));
    const std::optional<RunResult> run = sample->runAfter(damage, items);
    ASSERT_TRUE(run && !run->refused);
    const QStringList files = {"EMPENHO.txt", "LIQUIDAC.txt", "PAGAMENT.txt"};
    for (int file = 0; file < files.size(); ++file) {
        const FileTold &expected = leftOut.told[file];
        SCOPED_TRACE(files.at(file).toStdString());
        const QString type = files.at(file).section(u'.', 0, 0).toUpper();
        qsizetype told = 0;
        for (const QString &finding : run->findings) {
            const QStringList parts = finding.split(u'|');
            if (baseline->findings.contains(finding) || parts.at(1) != type)
                continue;
            ++told;
            EXPECT_EQ(parts.at(0), QString::fromLatin1(expected.code)) << finding.toStdString();
            QString named = QString::fromUtf8(expected.named);
            named.replace(QStringLiteral("%1"), picked.at(0))
                    .replace(QStringLiteral("%2"), picked.at(1));
            EXPECT_TRUE(finding.contains(named)) << finding.toStdString();
        }
        if (expected.code)
            EXPECT_GT(told, 0);
        else
            EXPECT_EQ(run->files.at(files.at(file)), baseline->files.at(files.at(file)));
        EXPECT_EQ(linesOf(*run, files.at(file)) + told, linesOf(*baseline, files.at(file)));
    }
}

INSTANTIATE_TEST_SUITE_P(
        Commitments, ExpenditureLeftOutTest,
        testing::Values(
                // A commitment without allocation belongs to no entity's lines.
                LeftOutCase {"AllocationOfTheCommitmentEmpty",
                             nullptr,
                             "UPDATE DESPES SET FICHA = NULL WHERE PKEMP = %1",
                             {{"EMP_05", "(PKEMP %1), DESPES.FICHA"},
                              {"LIQ_03", "(PKEMP %1), LIQUIDAÇÃO"},
                              {"PAG_03", "(PKEMP %1), PAGAMENTO"}}},
                LeftOutCase {"AllocationOfTheCommitmentNotRegistered",
                             nullptr,
                             "DELETE FROM DESDIS WHERE FICHA = %2",
                             {{"EMP_04", "DOTAÇÃO (FICHA %2)"},
                              {"LIQ_02", "DOTAÇÃO (FICHA %2)"},
                              {"PAG_02", "DOTAÇÃO (FICHA %2)"}}},
                // Not a creditor missing from its register: the commitment names none.
                LeftOutCase {"CreditorCodeEmpty",
                             nullptr,
                             "UPDATE DESPES SET CODIF = NULL WHERE PKEMP = %1",
                             {{"EMP_05", "DESPES.CODIF"},
                              {"LIQ_03", "DESPES.CODIF"},
                              {"PAG_03", "DESPES.CODIF"}}},
                // The allocation's organ: EMPENHO writes it, PAGAMENT writes it with the unit.
                LeftOutCase {"OrganOfTheAllocationEmpty",
                             nullptr,
                             "UPDATE DESDIS SET ORGAO = NULL WHERE FICHA = %2",
                             {{"EMP_05", "ORGAO"}, {nullptr, nullptr}, {"PAG_03", "CODLO"}}},
                // A database whose payment shares may have no amount.
                LeftOutCase {"AmountOfThePaymentShareEmpty",
                             "ALTER TABLE RATEIO_PAGAMENTO ALTER VALOR DROP NOT NULL",
                             "UPDATE RATEIO_PAGAMENTO SET VALOR = NULL WHERE PKEMP = %1",
                             {{nullptr, nullptr},
                              {nullptr, nullptr},
                              {"PAG_03", "RATEIO_PAGAMENTO.VALOR"}}}),
        [](const testing::TestParamInfo<LeftOutCase> &info) { return info.param.name; });

} // namespace
