#include "RecordingLicitaconObserver.h"
#include "RecordingMessageSink.h"
#include "StatementReads.h"
#include "TestEnvironment.h"
#include "googletest.h"

#include "SampleMunicipality.h"

#include "licitacon/LicitaconErrorLog.h"
#include "licitacon/LicitaconRecordName.h"
#include "licitacon/LicitaconRun.h"
#include "licitacon/LicitaconRunController.h"
#include "licitacon/LicitaconRunSettings.h"
#include "licitacon/LicitaconSelection.h"
#include "licitacon/LicitaconSentCandidates.h"
#include "licitacon/LicitaconValidation.h"
#include "licitacon/LicitaconWriters.h"
#include "shell/AccountingDatabase.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/db/RowCursor.h"

#include <QFile>

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <utility>

// Every column a LicitaCon file's statements read and every register they join, found from the
// statements' text: a null in such a column (on every row of its table), or the register's
// rows deleted, leaves each file that reads it byte for byte as on the clean sample, or the run
// logs a finding of that file that the clean run does not. So no null becomes a zero, a blank
// or a missing record in silence, and a column a statement starts to read is tested with no one
// listing it.

namespace {

using TableColumn = std::pair<QString, QString>;

// The table columns a file's statements read and the tables they join, as their text tells;
// for each column the select-list items that hold it, by name, and whether the item's COALESCE
// gives its null a literal value.
struct FileReads
{
    explicit FileReads(const QString &sql)
    {
        const StatementReads reads(sql);
        for (const QString &reference : reads.references()) {
            for (const QString &table : reads.tablesOf(reference.section(u'.', 0, 0))) {
                const TableColumn column {table, reference.section(u'.', 1)};
                columns.emplace(column);
                for (const QString &name : reads.itemNamesOf(reference))
                    items[column].append({name, reads.defaultedIn(reference, name)});
            }
        }
        joinedTables.insert(reads.joinedTables().begin(), reads.joinedTables().end());
    }

    std::set<TableColumn> columns;
    std::map<TableColumn, QList<std::pair<QString, bool>>> items;
    std::set<QString> joinedTables;
};

// What one run of some files on one database gave.
struct Written
{
    std::map<LicitaconFile, QByteArray> files;
    // "SEQ|TIPO|ID" of each finding.
    std::set<QString> findings;
};

// The sample built once, its clean files, and what each file's statements read.
struct CleanSample
{
    // The run's messages, answered for the whole suite.
    RecordingMessageSink sink;
    std::unique_ptr<SampleMunicipality> municipality;
    QString database;
    LicitaconRun run;
    Written clean;
    std::map<LicitaconFile, FileReads> statements;
    // The table columns each file's writer takes as optional, and the names of the result
    // columns it takes so: their null is the layout's empty field.
    std::map<LicitaconFile, std::set<TableColumn>> optional;
    std::map<LicitaconFile, QSet<QString>> optionalNames;
    // The table columns the schema lets be null.
    std::set<TableColumn> nullable;
    // The statement of each file's base rows and the tables it reads.
    std::map<LicitaconFile, NamedStatement> baseRows;
    std::map<LicitaconFile, std::set<QString>> baseTables;
    // The tenders (NUMLIC) and contracts (CODIGO) a whole run on the clean sample marks as
    // sent.
    std::set<QString> markedTenders;
    std::set<QString> markedContracts;
    // Each table's columns, and its primary key's where it is one column.
    std::map<QString, std::set<QString>> tableColumns;
    std::map<QString, QString> primaryKey;
};

CleanSample *sample = nullptr;

// The columns by which a tender or contract is the run's at all: a null there changes which
// records the run has, not a record's lines.
std::set<TableColumn> membershipColumns()
{
    std::set<TableColumn> columns;
    for (const QString &column : LicitaconSelection::membershipColumns())
        columns.emplace(column.section(u'.', 0, 0), column.section(u'.', 1));
    return columns;
}

QString fileName(LicitaconFile file)
{
    return LicitaconFiles::info(file).name;
}

QList<LicitaconFile> allFiles()
{
    QList<LicitaconFile> files;
    for (const LicitaconFileInfo &info : LicitaconFiles::all())
        files << info.file;
    return files;
}

std::optional<LicitaconRun> validated(Connection &connection)
{
    LicitaconRunSettings settings;
    settings.edCaminho = TestEnvironment::newFolder();
    settings.editfim = QStringLiteral("31/12/2019");
    settings.geraPor = GeraLicitaconPor::GrupoDeEntidade;
    settings.edgrupo = QStringLiteral("1");
    RecordingLicitaconObserver observer;
    return LicitaconValidation(connection, observer, [] { return QDate(2020, 1, 10); })
            .TEM_ERRO(settings);
}

// A controller of the run with every writer, writing into a new folder and logging its
// findings into a new error log.
class ControlledRun
{
public:
    ControlledRun(Connection &connection, LicitaconRun run)
        : m_run(std::move(run))
        , m_controller({connection, m_observer, m_errorLog})
    {
        m_run.outputFolder = TestEnvironment::newFolder() + u'/';
        LicitaconErrorLog::recreate(m_errorLog, TestEnvironment::newFolder() + u'/');
        LicitaconWriters::registerIn(m_controller);
    }

    const LicitaconRun &run() const { return m_run; }
    LicitaconRunController &controller() { return m_controller; }
    ClientDataSet &errorLog() { return m_errorLog; }

private:
    LicitaconRun m_run;
    RecordingLicitaconObserver m_observer;
    ClientDataSet m_errorLog {QStringLiteral("cdsXML_Erros")};
    LicitaconRunController m_controller;
};

Written write(Connection &connection, LicitaconRun run, const QList<LicitaconFile> &files)
{
    ControlledRun controlled(connection, std::move(run));
    controlled.controller().writeFiles(controlled.run(), files);
    Written written;
    for (const LicitaconFile file : files) {
        QFile onDisk(controlled.run().outputFolder + LicitaconFiles::info(file).fileName());
        written.files[file] = onDisk.open(QIODevice::ReadOnly) ? onDisk.readAll() : QByteArray();
    }
    ClientDataSet &errorLog = controlled.errorLog();
    for (errorLog.First(); !errorLog.Eof(); errorLog.Next())
        written.findings.insert(errorLog.FieldByName(u"SEQ").AsString().trimmed() + u'|'
                                + errorLog.FieldByName(u"TIPO").AsString().trimmed() + u'|'
                                + errorLog.FieldByName(u"ID").AsString().trimmed());
    return written;
}

// What each file's writer reads, into the sample.
void readsOf(Connection &connection, const LicitaconRun &run)
{
    RecordingLicitaconObserver observer;
    LicitaconFileFrame frame(run, connection, observer, [](const ExportFinding &) {});
    LicitaconSentCandidates sent;
    const LicitaconFileContext context {run, frame, connection, frame.findings(), frame.documents(),
                                        sent};
    for (const LicitaconWriters::WriterReads &reads : LicitaconWriters::reads(context)) {
        sample->statements.emplace(reads.file, FileReads(reads.statements.join(u'\n')));
        for (const QString &column : reads.optionalColumns)
            sample->optional[reads.file].emplace(column.section(u'.', 0, 0),
                                                 column.section(u'.', 1));
        for (const QString &name : reads.optionalNames)
            sample->optionalNames[reads.file].insert(name.toUpper());
        sample->baseRows.emplace(reads.file, reads.baseRows);
        const QStringList tables = StatementReads(reads.baseRows.sql).tables();
        sample->baseTables[reads.file].insert(tables.begin(), tables.end());
    }
}

std::set<TableColumn> nullableColumns(Connection &connection)
{
    Query query(connection,
                QStringLiteral(
                        "select trim(rf.RDB$RELATION_NAME), trim(rf.RDB$FIELD_NAME) from "
                        "RDB$RELATION_FIELDS rf inner join RDB$RELATIONS r on "
                        "r.RDB$RELATION_NAME = rf.RDB$RELATION_NAME inner join RDB$FIELDS f on "
                        "f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE where r.RDB$VIEW_BLR is null and "
                        "coalesce(r.RDB$SYSTEM_FLAG, 0) = 0 and coalesce(rf.RDB$NULL_FLAG, 0) = 0 "
                        "and coalesce(f.RDB$NULL_FLAG, 0) = 0 and f.RDB$COMPUTED_BLR is null"));
    query.execute();
    std::set<TableColumn> columns;
    while (query.next())
        columns.emplace(query.value(0).toString(), query.value(1).toString());
    return columns;
}

// The keys a whole run with marks, on the database, leaves marked as sent: tenders by their
// NUMLIC, contracts by their CODIGO.
std::pair<std::set<QString>, std::set<QString>> markedAfterWholeRun(Connection &connection,
                                                                    LicitaconRun run)
{
    ControlledRun controlled(connection, std::move(run));
    controlled.controller().GERA_LICITACON(controlled.run());
    const auto keys = [&connection](const QString &sql) {
        Query query(connection, sql);
        query.execute();
        std::set<QString> keys;
        while (query.next())
            keys.insert(query.value(0).toString().trimmed());
        return keys;
    };
    return {keys(QStringLiteral("select NUMLIC from CADLICITACAO where ENVIOU_TCE = 'S'")),
            keys(QStringLiteral("select CODIGO from CONTRATOS where ENVIOU_TCE = 'S'"))};
}

void readSchemaKeys(Connection &connection)
{
    Query columns(connection,
                  QStringLiteral("select trim(RDB$RELATION_NAME), trim(RDB$FIELD_NAME) from "
                                 "RDB$RELATION_FIELDS where coalesce(RDB$SYSTEM_FLAG, 0) = 0"));
    columns.execute();
    while (columns.next())
        sample->tableColumns[columns.value(0).toString()].insert(columns.value(1).toString());
    Query keys(connection,
               QStringLiteral("select trim(c.RDB$RELATION_NAME), min(trim(s.RDB$FIELD_NAME)) "
                              "from RDB$RELATION_CONSTRAINTS c inner join RDB$INDEX_SEGMENTS s "
                              "on s.RDB$INDEX_NAME = c.RDB$INDEX_NAME where "
                              "c.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' group by 1 having "
                              "count(*) = 1"));
    keys.execute();
    while (keys.next())
        sample->primaryKey[keys.value(0).toString()] = keys.value(1).toString();
}

// A copy of the clean sample's database, for one case.
QString copyOfSample()
{
    const QString copy = TestEnvironment::newFolder() + QStringLiteral("/CASE.FDB");
    EXPECT_TRUE(QFile::copy(sample->database, copy)) << copy.toStdString();
    return copy;
}

class NullColumns : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        sample = new CleanSample;
        sample->municipality = std::make_unique<SampleMunicipality>(
                TestEnvironment::newFolder() + u'/', QStringLiteral(ZOBRIA_SCHEMA_SCRIPT),
                QStringLiteral(ZOBRIA_DEMO_DIR));
        sample->municipality->build({.months = 1, .entities = 3, .rowsPerMonth = 1, .tenders = 30});
        sample->database = sample->municipality->databasePath(QStringLiteral("2019"));
        // scope: the connection ends before the database is copied
        {
            Connection connection(AccountingDatabase::parameters(sample->database));
            const std::optional<LicitaconRun> run = validated(connection);
            ASSERT_TRUE(run);
            sample->run = *run;
            sample->clean = write(connection, sample->run, allFiles());
            readsOf(connection, sample->run);
            sample->nullable = nullableColumns(connection);
            readSchemaKeys(connection);
        }
        Connection marking(AccountingDatabase::parameters(copyOfSample()));
        std::tie(sample->markedTenders, sample->markedContracts)
                = markedAfterWholeRun(marking, sample->run);
    }

    static void TearDownTestSuite()
    {
        delete sample;
        sample = nullptr;
    }

    // Runs the files on a copy of the sample changed by the statement, with LICITACAO and
    // CONTRATO, which name the tenders and contracts every file leaves out: each file keeps
    // every line of the clean sample (it may gain the lines of records the change brings into
    // the run), or the run logs a finding that the clean run does not and that names the change:
    // a finding of that file, or one naming the nulled column (a tender or contract left out of
    // every file). False when the database refuses the change (a constraint), which then tests
    // nothing. A file may change without a finding where its writer takes the nulled column as
    // optional.
    static bool checkChange(const QString &change, QList<LicitaconFile> files,
                            const TableColumn &nulled = {})
    {
        const QString copy = copyOfSample();
        Connection connection(AccountingDatabase::parameters(copy));
        try {
            Query(connection, change).execute();
        } catch (const DatabaseError &) {
            return false;
        }
        for (const LicitaconFile listing : {LicitaconFile::LICITACAO, LicitaconFile::CONTRATO}) {
            if (!files.contains(listing))
                files << listing;
        }
        const Written written = write(connection, sample->run, files);
        const std::set<QString> added = newFindings(written);
        for (const LicitaconFile file : files) {
            const bool kept
                    = keepsEveryRecord(sample->clean.files.at(file), written.files.at(file));
            const bool optional = emptyValueDeclared(file, nulled);
            const bool accounted = kept || optional || namesTheChange(added, file, nulled);
            EXPECT_TRUE(accounted)
                    << fileName(file).toStdString()
                    << " changed in silence after: " << change.toStdString() << "; new findings: "
                    << QStringList(added.begin(), added.end()).join(u"; ").toStdString();
        }
        return true;
    }

    // Whether the file may change without a finding: the column reaches its lines as a column
    // its writer takes as optional, or only through items whose null the layout writes as its
    // empty value, declared by the writer (an optional column) or by the statement (a COALESCE
    // with a literal).
    static bool emptyValueDeclared(LicitaconFile file, const TableColumn &column)
    {
        if (sample->optional[file].count(column) > 0)
            return true;
        const auto statement = sample->statements.find(file);
        if (statement == sample->statements.end())
            return false;
        const auto items = statement->second.items.find(column);
        if (items == statement->second.items.end())
            return false;
        const QSet<QString> &optional = sample->optionalNames[file];
        return std::all_of(items->second.begin(), items->second.end(), [&](const auto &item) {
            return item.second || optional.contains(item.first);
        });
    }

    // Whether one of the findings is of the file, or names the nulled column after its record.
    // For a table's rows deleted (no column), a finding of the file, or of LICITACAO or CONTRATO,
    // which name a tender or contract left out of every file.
    static bool namesTheChange(const std::set<QString> &findings, LicitaconFile file,
                               const TableColumn &nulled)
    {
        const QString ofFile = u'|' + fileName(file) + u'|';
        const QString column = QStringLiteral(", ") + nulled.second;
        return std::any_of(findings.begin(), findings.end(), [&](const QString &finding) {
            if (finding.contains(ofFile))
                return true;
            if (!nulled.second.isEmpty())
                return finding.endsWith(column);
            return finding.contains(QStringLiteral("|LICITACAO|"))
                   || finding.contains(QStringLiteral("|CONTRATO|"));
        });
    }

    // The rows the statement returns.
    static qint64 rowsOf(Connection &connection, const NamedStatement &statement)
    {
        RowCursor cursor(connection, statement);
        cursor.open();
        qint64 rows = 0;
        while (cursor.next())
            ++rows;
        return rows;
    }

    // The findings of the run that the clean run does not log.
    static std::set<QString> newFindings(const Written &written)
    {
        std::set<QString> added;
        std::set_difference(written.findings.begin(), written.findings.end(),
                            sample->clean.findings.begin(), sample->clean.findings.end(),
                            std::inserter(added, added.end()));
        return added;
    }

    // Every record line of the clean file is in the file, as it was.
    static bool keepsEveryRecord(const QByteArray &clean, const QByteArray &file)
    {
        if (clean == file)
            return true;
        const QList<QByteArray> lines = file.split('\n');
        const QList<QByteArray> cleanLines = clean.split('\n');
        return std::all_of(cleanLines.begin() + 1, cleanLines.end(),
                           [&lines](const QByteArray &line) { return lines.contains(line); });
    }

    // The files whose statements read the table column (or, with an empty column, join the
    // table).
    static QList<LicitaconFile> filesReading(const TableColumn &column)
    {
        QList<LicitaconFile> files;
        for (const auto &[file, statement] : sample->statements) {
            const bool reads = column.second.isEmpty()
                                       ? statement.joinedTables.count(column.first) > 0
                                       : statement.columns.count(column) > 0;
            if (reads)
                files << file;
        }
        return files;
    }
};

// Tables joined that are parts of the records themselves, or the run's entity group, not
// registers: deleting their rows deletes records (tenders, their sessions and status, items and
// their details, winners, bidders and proposals, commissions, contracts, their amendments and
// items, events and documents, commission members, the group's entities). A file that accounts for
// its base rows is tested with each such table it joins beyond its base.
const std::set<QString> notRegisters {
        QStringLiteral("CADLIC_SESSAO"),
        QStringLiteral("CADPROLIC"),
        QStringLiteral("CADPROLIC_DETALHE"),
        QStringLiteral("CADPRO_PROPOSTA"),
        QStringLiteral("CONTRATOS"),
        QStringLiteral("CONTRATOSADITAMENTO"),
        QStringLiteral("CONTRATOSITEMLICIT"),
        QStringLiteral("KOVAL_DOCUMENTO"),
        QStringLiteral("KOVAL_EVENTO"),
        QStringLiteral("MEMBROS"),
        QStringLiteral("PROLICS"),
        QStringLiteral("PROLIC"),
        QStringLiteral("TABEMPREL"),
        QStringLiteral("CADLIC"),
        QStringLiteral("CADPRO_FINAL"),
        QStringLiteral("CADPRO_STATUS"),
        QStringLiteral("COMISSAO"),
        QStringLiteral("LICITCOMISS"),
};

} // namespace

// The enumeration finds what the statements read: every file with a statement reads nullable
// columns, and the registers are joined.
TEST_F(NullColumns, EveryFileStatementReadsColumnsFoundFromItsText)
{
    for (const auto &[file, statement] : sample->statements) {
        if (file == LicitaconFile::MEMBROCONS)
            continue;
        const bool readsNullable
                = std::any_of(statement.columns.begin(), statement.columns.end(),
                              [](const TableColumn &c) { return sample->nullable.count(c) > 0; });
        EXPECT_TRUE(readsNullable) << fileName(file).toStdString();
    }
}

// The columns that make a record the run's, which the null cases pass over, are those the
// selection's conditions read, and the files' statements read them.
TEST_F(NullColumns, TheColumnsThatMakeARecordTheRunsAreReadByTheSelection)
{
    const LicitaconRun &run = sample->run;
    const StatementReads selection(
            QStringLiteral("select 1 from CADLIC a") + run.entity.joinAs(QStringLiteral("a"))
            + QStringLiteral(" inner join CADLICITACAO z on 1 = 1 where 1 = 1")
            + LicitaconSelection::tenders(run) + QStringLiteral(" union select 1 from CONTRATOS a")
            + run.entity.joinAs(QStringLiteral("a")) + QStringLiteral(" where 1 = 1")
            + LicitaconSelection::contracts(run));
    std::set<TableColumn> selected;
    for (const QString &reference : selection.references()) {
        for (const QString &table : selection.tablesOf(reference.section(u'.', 0, 0)))
            selected.emplace(table, reference.section(u'.', 1));
    }
    const std::set<TableColumn> membership = membershipColumns();
    EXPECT_FALSE(membership.empty());
    for (const TableColumn &column : membership) {
        EXPECT_EQ(selected.count(column), 1u)
                << column.first.toStdString() << '.' << column.second.toStdString();
        EXPECT_FALSE(filesReading(column).isEmpty()) << column.second.toStdString();
    }
}

// On the clean sample no record is left out for a null, and every file accounts for its base.
TEST_F(NullColumns, TheCleanSampleHasNoRecordLeftOut)
{
    // A null field, a tender header without its tender, an amendment event without its
    // amendment, a base row neither written nor reported.
    const QStringList leftOut {QStringLiteral("NUL01|"), QStringLiteral("LIC98|"),
                               QStringLiteral("ECO98|"), QStringLiteral("ALT98|"),
                               QStringLiteral("BAS01|")};
    for (const QString &finding : sample->clean.findings) {
        for (const QString &code : leftOut)
            EXPECT_FALSE(finding.startsWith(code)) << finding.toStdString();
    }
}

TEST_F(NullColumns, ANullInAnyColumnReadIsAFindingOrChangesNothing)
{
    std::map<TableColumn, QList<LicitaconFile>> cases;
    for (const auto &[file, statement] : sample->statements) {
        for (const TableColumn &column : statement.columns) {
            if (sample->nullable.count(column) > 0)
                cases[column] << file;
        }
    }
    int tested = 0;
    const std::set<TableColumn> membership = membershipColumns();
    for (const auto &[column, files] : cases) {
        if (membership.count(column) > 0)
            continue;
        const QString change
                = QStringLiteral("update %1 set %2 = null").arg(column.first, column.second);
        tested += checkChange(change, files, column) ? 1 : 0;
    }
    RecordProperty("columns", tested);
    EXPECT_GT(tested, 0);
}

TEST_F(NullColumns, ARegisterWithoutRowsIsAFindingOrChangesNothing)
{
    std::set<QString> registers;
    for (const auto &[file, statement] : sample->statements)
        registers.insert(statement.joinedTables.begin(), statement.joinedTables.end());
    int tested = 0;
    for (const QString &table : registers) {
        if (notRegisters.count(table) > 0)
            continue;
        const QList<LicitaconFile> files = filesReading({table, QString()});
        tested += checkChange(QStringLiteral("delete from %1").arg(table), files, {table, {}}) ? 1
                                                                                               : 0;
    }
    RecordProperty("registers", tested);
    EXPECT_GT(tested, 0);
}

// A file that accounts for its base rows reads other tables for what its records carry: with
// the rows of any such table of the records' own parts deleted, the file still writes a record
// for each of its base rows, or the run logs a finding of the file (or of LICITACAO or CONTRATO,
// which name a tender or contract left out of every file). Registers are the test above.
TEST_F(NullColumns, ARecordPartDeletedLeavesNoBaseRowUnaccounted)
{
    int tested = 0;
    for (const auto &[file, baseTables] : sample->baseTables) {
        for (const QString &table : sample->statements.at(file).joinedTables) {
            if (notRegisters.count(table) == 0 || baseTables.count(table) > 0)
                continue;
            SCOPED_TRACE(fileName(file).toStdString() + " without the rows of "
                         + table.toStdString());
            Connection connection(AccountingDatabase::parameters(copyOfSample()));
            try {
                Query(connection, QStringLiteral("delete from %1").arg(table)).execute();
            } catch (const DatabaseError &) {
                continue;
            }
            const Written written
                    = write(connection, sample->run,
                            {LicitaconFile::LICITACAO, LicitaconFile::CONTRATO, file});
            const qsizetype records = written.files.at(file).count('\n') - 1;
            const qint64 base = rowsOf(connection, sample->baseRows.at(file));
            if (records < base) {
                EXPECT_TRUE(namesTheChange(newFindings(written), file, {table, {}}))
                        << records << " records of " << base << " base rows";
            }
            ++tested;
        }
    }
    RecordProperty("parts", tested);
    EXPECT_GT(tested, 0);
}

namespace {

// A null that leaves records out of a file, with what the log must name for each.
struct LeftOutCase
{
    const char *name;
    const char *change;
    LicitaconFile file;
    // The column the findings name after the record.
    const char *column;
};

QList<QByteArray> linesOf(const QByteArray &file)
{
    QList<QByteArray> lines = file.split('\n');
    lines.removeLast();
    return lines;
}

} // namespace

// A null the layout has no empty value for leaves its record out, header count with it; every
// other line is as on the clean sample, and the log names each record left out and the column.
TEST_F(NullColumns, ARecordWithARequiredNullIsLeftOutAndNamed)
{
    const LeftOutCase cases[] = {
            {"ContractValue", "update CONTRATOS set VALCON = null", LicitaconFile::CONTRATO,
             "VALCON"},
            {"ItemQuantity", "update CADPROLIC set QUAN1 = null", LicitaconFile::ITEM, "QT_ITENS"},
            // A unit of measure of the items' products missing from its register.
            {"ItemUnitNotRegistered", "delete from CADUNIMEDIDA", LicitaconFile::ITEM,
             "SG_UNIDADE_MEDIDA"},
    };
    for (const LeftOutCase &c : cases) {
        SCOPED_TRACE(c.name);
        Connection connection(AccountingDatabase::parameters(copyOfSample()));
        Query(connection, QString::fromLatin1(c.change)).execute();
        const Written written = write(connection, sample->run, {c.file});
        const QList<QByteArray> clean = linesOf(sample->clean.files.at(c.file));
        const QList<QByteArray> lines = linesOf(written.files.at(c.file));
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_TRUE(lines.first().endsWith('|' + QByteArray::number(lines.size()) + '\r'));
        for (const QByteArray &line : lines.mid(1))
            EXPECT_TRUE(clean.contains(line)) << line.toStdString();
        const QString named = u'|' + fileName(c.file) + u'|';
        const QString column = QStringLiteral(", ") + QString::fromLatin1(c.column);
        const auto leftOut = std::count_if(
                written.findings.begin(), written.findings.end(), [&](const QString &finding) {
                    return finding.startsWith(QStringLiteral("NUL01") + named)
                           && finding.endsWith(column);
                });
        EXPECT_GT(leftOut, 0);
        EXPECT_EQ(leftOut, clean.size() - lines.size());
    }
}

namespace {

// What a base row belongs to, as LicitaconRecordName names it: a tender (CADLIC, NUMLIC), a
// contract (CONTRATOS, CODIGO) or a commission (COMISSAO, CODCOMISS).
std::optional<ExportLeftOut> recordOf(const RowCursor &row)
{
    for (const ExportLeftOut &identity : LicitaconRecordName::identities(row)) {
        for (const QStringView table : {u"CADLIC", u"CONTRATOS", u"COMISSAO"})
            if (identity.table == table)
                return identity;
    }
    return std::nullopt;
}

bool markedClean(const ExportLeftOut &record)
{
    if (record.table == u"CADLIC")
        return sample->markedTenders.count(record.key) > 0;
    return record.table == u"CONTRATOS" && sample->markedContracts.count(record.key) > 0;
}

// The records of the file's base rows on the clean sample, one a base row, those the clean run
// marks as sent first.
QList<ExportLeftOut> baseRecords(Connection &connection, LicitaconFile file)
{
    RowCursor cursor(connection, sample->baseRows.at(file));
    cursor.open();
    QList<ExportLeftOut> marked;
    QList<ExportLeftOut> others;
    while (cursor.next()) {
        if (const std::optional<ExportLeftOut> record = recordOf(cursor))
            (markedClean(*record) ? marked : others) << *record;
    }
    cursor.close();
    return marked + others;
}

QString firstValue(Connection &connection, const QString &sql)
{
    Query query(connection, sql);
    query.execute();
    return query.next() ? query.value(0).toString().trimmed() : QString();
}

// The values by which a table's rows hang on the record: a tender's own number and its
// header's (NUMLIC in the tables that keep either), a contract's code (CONTRATO, the contract's
// own CODIGO, a responsible person's NUMERO) and its tender's header number, a commission's
// code.
std::map<QString, QStringList> linksOf(Connection &connection, const ExportLeftOut &record)
{
    const QString key = u'\'' + record.key + u'\'';
    std::map<QString, QStringList> links;
    if (record.table == u"COMISSAO")
        links[QStringLiteral("CODCOMISS")] << record.key;
    if (record.table == u"CADLIC")
        links[QStringLiteral("NUMLIC")]
                << record.key
                << firstValue(connection,
                              QStringLiteral("select NLICITACAO from CADLICITACAO where NUMLIC "
                                             "= %1")
                                      .arg(record.key));
    if (record.table == u"CONTRATOS") {
        for (const QString &link : {QStringLiteral("CONTRATO"), QStringLiteral("CONTRATOS.CODIGO"),
                                    QStringLiteral("CONTRATOS_RESPONSAVEL.NUMERO")})
            links[link] << key;
        links[QStringLiteral("NUMLIC")] << firstValue(
                connection,
                QStringLiteral("select NUMLIC from CONTRATOS where CODIGO = %1").arg(key));
    }
    for (auto &[link, values] : links)
        values.removeAll(QString());
    std::erase_if(links, [](const auto &link) { return link.second.isEmpty(); });
    return links;
}

// The condition on the table's own columns that takes its rows of the record; empty when the
// table has no column it hangs on the record by.
QString ownRowsOf(const QString &table, const std::map<QString, QStringList> &links)
{
    const std::set<QString> &columns = sample->tableColumns[table];
    QStringList conditions;
    for (const auto &[link, values] : links) {
        const QString column = link.contains(u'.') ? link.section(u'.', 1) : link;
        const bool ofTable = link.contains(u'.') ? link.section(u'.', 0, 0) == table
                                                 : columns.count(column) > 0;
        if (ofTable)
            conditions << QStringLiteral("%1 in (%2)").arg(column, values.join(u", "));
    }
    return conditions.join(QStringLiteral(" or "));
}

// The rows of the table that the record's files read for it: its own rows, or, for a register
// (a table that does not hang on the record), the rows whose key the record's rows of another
// table hold.
QString rowsOfRecord(const QString &table, const std::map<QString, QStringList> &links)
{
    const QString own = ownRowsOf(table, links);
    if (!own.isEmpty())
        return own;
    const auto key = sample->primaryKey.find(table);
    if (key == sample->primaryKey.end())
        return QString();
    QStringList holders;
    for (const auto &[other, columns] : sample->tableColumns) {
        const QString holding = other == table || columns.count(key->second) == 0
                                        ? QString()
                                        : ownRowsOf(other, links);
        if (!holding.isEmpty())
            holders << QStringLiteral("%1 in (select %1 from %2 where %3)")
                               .arg(key->second, other, holding);
    }
    return holders.join(QStringLiteral(" or "));
}

qsizetype recordCount(const QByteArray &file)
{
    return std::max<qsizetype>(file.count('\n') - 1, 0);
}

// Whether the record is left marked as sent on the database.
bool markedNow(Connection &connection, const ExportLeftOut &record)
{
    const QString key = u'\'' + record.key + u'\'';
    if (record.table == u"CADLIC")
        return firstValue(connection,
                          QStringLiteral("select ENVIOU_TCE from CADLICITACAO where NUMLIC = %1")
                                  .arg(key))
               == u"S";
    if (record.table == u"CONTRATOS")
        return firstValue(connection,
                          QStringLiteral("select ENVIOU_TCE from CONTRATOS where CODIGO = %1")
                                  .arg(key))
               == u"S";
    return false;
}

} // namespace

// Every writer declares the base of its records, and on the clean sample each base row names
// the tender, contract or commission it belongs to, so that a base row not written can hold it
// back; a file with records has base rows, so that no base passes by selecting nothing.
TEST_F(NullColumns, EveryFileDeclaresABaseThatNamesItsRecords)
{
    Connection connection(AccountingDatabase::parameters(sample->database));
    for (const LicitaconFileInfo &info : LicitaconFiles::all()) {
        SCOPED_TRACE(info.name.toStdString());
        const auto base = sample->baseRows.find(info.file);
        ASSERT_NE(base, sample->baseRows.end());
        ASSERT_FALSE(base->second.sql.isEmpty());
        RowCursor cursor(connection, base->second);
        cursor.open();
        qint64 rows = 0;
        while (cursor.next()) {
            ++rows;
            EXPECT_TRUE(recordOf(cursor)) << LicitaconRecordName::of(cursor).toStdString();
        }
        cursor.close();
        if (recordCount(sample->clean.files.at(info.file)) > 0) {
            EXPECT_GT(rows, 0);
        }
    }
}

// For each table a file's statements join beyond its base, the rows of that table that one
// record of the file reads are deleted: the file keeps its record count, or the log names the
// record (a finding of the file, or of LICITACAO or CONTRATO, which name a tender or contract
// left out of every file); and then a whole run does not mark the record's tender or contract
// as sent.
TEST_F(NullColumns, OneRecordsJoinedRowsDeletedLeaveItCountedOrNamedAndUnsent)
{
    Connection clean(AccountingDatabase::parameters(sample->database));
    int tested = 0;
    int leftOut = 0;
    for (const auto &[file, statement] : sample->statements) {
        const QList<ExportLeftOut> records = baseRecords(clean, file);
        if (records.isEmpty())
            continue;
        const ExportLeftOut &record = records.first();
        const std::map<QString, QStringList> links = linksOf(clean, record);
        for (const QString &table : statement.joinedTables) {
            const QString rows = rowsOfRecord(table, links);
            if (sample->baseTables.at(file).count(table) > 0 || rows.isEmpty())
                continue;
            SCOPED_TRACE(fileName(file).toStdString() + " without the rows of "
                         + table.toStdString() + " of " + record.table.toStdString() + ' '
                         + record.key.toStdString() + " (" + rows.toStdString() + ')');
            Connection connection(AccountingDatabase::parameters(copyOfSample()));
            try {
                Query(connection, QStringLiteral("delete from %1 where %2").arg(table, rows))
                        .execute();
            } catch (const DatabaseError &) {
                continue;
            }
            ++tested;
            const Written written
                    = write(connection, sample->run,
                            {LicitaconFile::LICITACAO, LicitaconFile::CONTRATO, file});
            if (recordCount(written.files.at(file)) >= recordCount(sample->clean.files.at(file)))
                continue;
            ++leftOut;
            EXPECT_TRUE(namesTheChange(newFindings(written), file, {table, {}}));
            if (markedClean(record)) {
                markedAfterWholeRun(connection, sample->run);
                EXPECT_FALSE(markedNow(connection, record));
            }
        }
    }
    RecordProperty("cases", tested);
    RecordProperty("leftOut", leftOut);
    EXPECT_GT(tested, 0);
    EXPECT_GT(leftOut, 0);
}
