/*
 * Tests of the BRUB_ANT file, which sums the previous year's commitments, settlements and payments
 * per classification and resource into bimester columns. Each fixture test writes fixed-width
 * EMPENHO, LIQUIDAC and PAGAMENT source files (header, detail lines, FINALIZADOR trailer) into the
 * run's previous-year folder. The file is then written from those files directly, which stores its
 * rows under owner ("E", 0). Alternatively it is imported into KOVAL_BRUB_ANT for an owner and
 * written from that work table with previousYearFromWorkTables. The last tests drive BrubAntRules
 * and BrubAntTable directly: key matching per parameters, where the element lies, summing per
 * classification, and the bimester of a month.
 */
#include "FixtureDatabase.h"
#include "HeldRows.h"
#include "PadFileText.h"
#include "RecordingPadObserver.h"
#include "TestEnvironment.h"
#include "WrittenPadFile.h"
#include "googletest.h"

#include "pad/PadFileItems.h"
#include "pad/PadRun.h"
#include "pad/PadRunStopped.h"
#include "pad/previous_year/BrubAntFile.h"
#include "pad/previous_year/BrubAntImport.h"
#include "pad/previous_year/BrubAntTable.h"

#include "platform/db/Query.h"
#include "platform/db/TransactionGuard.h"
#include "shell/HeldRowWait.h"

#include <QFile>

#include <memory>

namespace {

// The run's end date; PadFileText::file is given the same date, so the expected text matches the
// written file's stamp.
const QDate december(2019, 12, 31);

// The previous year's header of entity 1.
const QString previousHeader = QStringLiteral("87612826000190") + QStringLiteral("0101")
                               + QStringLiteral("2018") + QStringLiteral("3112201831122018")
                               + QStringLiteral("PREFEITURA MUNICIPAL").leftJustified(80);

// Organ 02, unit 01, function 04, subfunction 122, programme 0001, "000", action 02001.
const QString budgetLine = QStringLiteral("02010412200010000") + QStringLiteral("2001");
// The element as the commitments file writes it: "0" and the element code.
const QString element = QStringLiteral("033903000000000");

// A commitment line as EMPENHO writes it: classification, resource, zeros, number, date,
// amount, sign, then the rest of the line.
QString commitment(const QString &number, const QString &date, const QString &cents, QChar sign,
                   const QString &resource = QStringLiteral("0001"),
                   const QString &elementField = element)
{
    // Fields are 21 (budget line) + 15 (element) + 4 (resource) + 4 zeros, then number at 1-based
    // 45-57, date at 58-65, cents at 66-78 and the sign at 79. The line is padded with blanks to
    // 725, so index 70 (0-based) falls inside the amount.
    return (budgetLine + elementField + resource + QStringLiteral("0000") + number + date
            + cents.rightJustified(13, u'0') + sign)
            .leftJustified(725, u' ');
}

// A settlement line (or, 673 wide, a payment line): number, sequence, date, amount, sign, then
// the rest.
QString settlement(const QString &number, const QString &date, const QString &cents, QChar sign,
                   int width = 709)
{
    // Fields are 13 (number) + 20 zeros + 8 (date) + 13 (cents) + 1 (sign) = 55 characters, padded
    // with blanks to the layout width. Truncating to 54 drops the sign.
    return (number + QString(20, u'0') + date + cents.rightJustified(13, u'0') + sign)
            .leftJustified(width, u' ');
}

// Payments have the settlement's fields; only the padded width differs (673 instead of 709).
QString payment(const QString &number, const QString &date, const QString &cents, QChar sign)
{
    return settlement(number, date, cents, sign, 673);
}

// Header, each detail line and the trailer are joined with CRLF, with none after the trailer. The
// trailer counts detail lines in 10 digits: three lines give "FINALIZADOR0000000003". The header's
// CNPJ sits at 0-14 and its year at 18-21, which other tests overwrite.
QByteArray sourceFile(const QStringList &lines, const QString &header = previousHeader)
{
    QString text = header + QStringLiteral("\r\n");
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    text += QStringLiteral("FINALIZADOR") + QString::number(lines.size()).rightJustified(10, u'0');
    return text.toLatin1();
}

// The folder already ends in '/', as SetUp builds it; the file is closed when it goes out of
// scope.
void writeSource(const QString &folder, const QString &name, const QByteArray &bytes)
{
    QFile file(folder + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// One 11-character amount field of BRUB_ANT, with no amount in it.
const QString zeros11(11, u'0');

// The BRUB_ANT line of the budget line above with a resource and 18 amount fields.
QString brubLine(const QString &resource, const QStringList &amounts)
{
    // 21 + 15 + 4 + 18 × 11 = 238 characters. The 18 fields are six bimesters each of commitments
    // (0-5), settlements (6-11) and payments (12-17).
    return budgetLine + element + resource + amounts.join(QString());
}

QStringList noAmounts()
{
    return QStringList(18, zeros11);
}

// Commitment 000042 of 2018: +250.00 in January and -100.00 in February (150.00 in bimester
// 1); 000007 of 2017 is ignored; 000043 of month 13 gets a row without amount.
const QStringList empenhoLines {
        commitment(QStringLiteral("0002018000042"), QStringLiteral("15012018"),
                   QStringLiteral("25000"), u'+'),
        commitment(QStringLiteral("0002017000007"), QStringLiteral("10012018"),
                   QStringLiteral("99900"), u'+'),
        commitment(QStringLiteral("0002018000042"), QStringLiteral("03022018"),
                   QStringLiteral("10000"), u'-'),
        commitment(QStringLiteral("0002018000043"), QStringLiteral("01132018"),
                   QStringLiteral("70000"), u'+', QStringLiteral("0040")),
};
// A settlement of 000042 dated in 2017 (bimester 1 whatever its month), one of the ignored
// commitment and one of an unknown commitment.
const QStringList liquidacLines {
        settlement(QStringLiteral("0002018000042"), QStringLiteral("30062017"),
                   QStringLiteral("500"), u'+'),
        settlement(QStringLiteral("0002017000007"), QStringLiteral("10012018"),
                   QStringLiteral("99900"), u'+'),
        settlement(QStringLiteral("0002018000099"), QStringLiteral("10012018"),
                   QStringLiteral("12300"), u'+'),
};
// A payment of -5.00 in March: bimester 2.
const QStringList pagamentLines {
        payment(QStringLiteral("0002018000042"), QStringLiteral("20032018"), QStringLiteral("500"),
                u'-'),
};

// Resource 0001: commitments 250.00 - 100.00 = 15000 cents in bimester 1, and settlement 500 cents
// in bimester 1 because it is dated 2017. The payment of -500 cents in March lands at 12 + 1 = 13,
// with the sign taking the first character. Commitment 000043 (month 13, resource 0040) gives a
// line of zeros.
QStringList expectedLines()
{
    QStringList committed = noAmounts();
    committed[0] = QStringLiteral("00000015000");
    committed[6] = QStringLiteral("00000000500");
    committed[13] = QStringLiteral("-0000000500");
    return {brubLine(QStringLiteral("0001"), committed),
            brubLine(QStringLiteral("0040"), noAmounts())};
}

// Each test gets a fresh database from basic.sql and previous_year.sql and fresh output and
// previous-year folders. The run is December 2019 for entity 1, so the previous year is 2018.
class BrubAntTest : public testing::Test
{
protected:
    void SetUp() override
    {
        database = std::make_unique<FixtureDatabase>(
                QStringList {QStringLiteral("basic.sql"), QStringLiteral("previous_year.sql")});
        run.year = QStringLiteral("2019");
        run.start = QDate(2019, 12, 1);
        run.end = december;
        run.referenceMonth = 12;
        run.entity.code = 1;
        run.entity.cnpj = QStringLiteral("87612826000190");
        run.entity.name = QStringLiteral("PREFEITURA MUNICIPAL");
        run.outputFolder = TestEnvironment::newFolder() + u'/';
        run.previousYearFolder = TestEnvironment::newFolder() + u'/';
    }

    // All three source files with the fixture lines, under the upper-case names the file variant
    // looks for.
    void writeSources()
    {
        writeSource(run.previousYearFolder, QStringLiteral("EMPENHO.TXT"),
                    sourceFile(empenhoLines));
        writeSource(run.previousYearFolder, QStringLiteral("LIQUIDAC.TXT"),
                    sourceFile(liquidacLines));
        writeSource(run.previousYearFolder, QStringLiteral("PAGAMENT.TXT"),
                    sourceFile(pagamentLines));
    }

    // Findings are kept as "code id error" so tests can compare whole messages. The writer uses
    // whichever variant run.previousYearFromWorkTables selects.
    WrittenPadFile write()
    {
        const PadFindingSink sink = [this](const PadFinding &finding) {
            findings << finding.code + u' ' + finding.id + u' ' + finding.error;
        };
        BrubAntFile writer(run, database->connection(), sink);
        return WrittenPadFile::write(database->connection(), writer,
                                     PadFileItems::file(PadItem::BRUB_ANT), run, observer);
    }

    // Imports into KOVAL_BRUB_ANT under the given owner, entity 1 unless told otherwise, from the
    // same folder, CNPJ, year and parameters as the run.
    PreviousYearResult importFiles(const PadOwner &owner = {QStringLiteral("E"), 1})
    {
        return BrubAntImport::BRUB_ANT_IMPORTAR(
                database->connection(), owner,
                {run.previousYearFolder, run.entity.cnpj, run.year, run.parameters}, observer);
    }

    // One amount column of the owner's row of a commitment key; -1 without such a row.
    double amount(const PadOwner &owner, const QString &key, const QString &column)
    {
        // Keys are the commitment's ten-character year and number (e.g. "2018000042"), kept apart
        // per owner by TIPO and CODENTGRP.
        Query query(database->connection(),
                    QStringLiteral("SELECT %1 FROM KOVAL_BRUB_ANT WHERE EMPENHO = ? AND TIPO = ? "
                                   "AND CODENTGRP = ?")
                            .arg(column));
        query.bindAll({Value(key), Value(owner.TipoEntidade), Value(owner.CodGrpEnt)});
        query.execute();
        return query.next() ? query.value(0).toDouble() : -1;
    }

    int rows(const PadOwner &owner)
    {
        // Counts one owner's rows; -1 only if the count returns no row.
        Query query(database->connection(),
                    QStringLiteral("SELECT COUNT(*) FROM KOVAL_BRUB_ANT WHERE TIPO = ? AND "
                                   "CODENTGRP = ?"));
        query.bindAll({Value(owner.TipoEntidade), Value(owner.CodGrpEnt)});
        query.execute();
        return query.next() ? query.value(0).toInt() : -1;
    }

    std::unique_ptr<FixtureDatabase> database;
    PadRun run;
    RecordingPadObserver observer;
    QStringList findings;
};

// The owner an import with the defaults stores under.
const PadOwner entityOne {QStringLiteral("E"), 1};
// The owner the file variant stores its rows under, apart from any imported entity's rows.
const PadOwner fileOwner {QStringLiteral("E"), 0};

// Two rows under ("E", 0): commitments 000042 and 000043. The 2017 commitment and the unknown
// commitment's settlement are not stored, and entity 1's imported rows stay untouched.
TEST_F(BrubAntTest, TheFileVariantSumsThePreviousYearsFiles)
{
    writeSources();
    const WrittenPadFile written = write();
    EXPECT_EQ(written.bytes, PadFileText::file(december, expectedLines()));
    EXPECT_EQ(written.state, PadFileState::Written);
    EXPECT_TRUE(findings.isEmpty()) << findings.join(u'\n').toStdString();
    EXPECT_EQ(rows(fileOwner), 2);
    EXPECT_EQ(rows(entityOne), 0);
}

// A colleague holds the work table's rows of the file variant while a run in its no-wait
// snapshot writes the file: the run does not wait for them, as the file's sums come from the
// rows it read, and writes the whole file; the held rows stay as they were.
TEST_F(BrubAntTest, TheFileVariantDoesNotWaitForItsWorkTableRowsAnotherUserHolds)
{
    // A first write creates the ("E", 0) rows that the second connection will then hold.
    writeSources();
    write();
    // Any lock wait during the write would show its text through this wait; only non-empty texts
    // are collected.
    HeldRowWait wait;
    database->connection().setLockWait(&wait);
    QStringList waitsShown;
    const HeldRowWait::Shown shown({.show =
                                            [&waitsShown](const QString &text) {
                                                if (!text.isEmpty())
                                                    waitsShown << text;
                                            },
                                    .keepWaiting = {}});
    // Another connection updates the file variant's rows without committing, which holds them
    // until its rollback.
    HeldRows holder(database->parameters(),
                    QStringLiteral("UPDATE KOVAL_BRUB_ANT SET TIPO = TIPO WHERE TIPO = 'E' AND "
                                   "CODENTGRP = 0"));

    WrittenPadFile written;
    {
        // Snapshot isolation with a lock timeout of 0: a conflict on the held rows would not be
        // waited for.
        TransactionGuard snapshot(database->connection(),
                                  TransactionOptions()
                                          .setIsolation(TransactionOptions::Isolation::Snapshot)
                                          .setLockTimeout(0));
        written = write();
        snapshot.commit();
    }
    // Released only after the write, so the held rows stay held for the whole run.
    holder.rollback();
    database->connection().setLockWait(nullptr);

    EXPECT_THAT(waitsShown, testing::IsEmpty());
    EXPECT_EQ(written.bytes, PadFileText::file(december, expectedLines()));
    EXPECT_EQ(written.state, PadFileState::Written);
    EXPECT_TRUE(findings.isEmpty()) << findings.join(u'\n').toStdString();
    EXPECT_EQ(rows(fileOwner), 2);
}

// Importing for entity 1 and then writing from the table must give the very bytes the file variant
// wrote. The observer's first four titles show the file's title, then the import of each source in
// turn.
TEST_F(BrubAntTest, ImportThenTableGivesTheFileVariantsFile)
{
    writeSources();
    const QByteArray fromFiles = write().bytes;
    // Bimester 1 of 000042 is 250.00 - 100.00 = 150.00, the same sum the file line carries in
    // cents.
    const PreviousYearResult result = importFiles();
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    EXPECT_EQ(rows(entityOne), 2);
    EXPECT_DOUBLE_EQ(amount(entityOne, QStringLiteral("2018000042"), QStringLiteral("EMPANTBIM1")),
                     150.0);
    run.previousYearFromWorkTables = true;
    EXPECT_EQ(write().bytes, fromFiles);
    EXPECT_EQ(observer.titles.mid(0, 4),
              QStringList({QStringLiteral("4.3. BALANCETE POR RÚBRICA - PERÍODO ANTERIOR "),
                           QStringLiteral("Importando : 4.3. BALANCETE POR RÚBRICA - PERÍODO "
                                          "ANTERIOR "),
                           QStringLiteral("Importando : 4.3. BALANCETE POR RÚBRICA - PERÍODO "
                                          "ANTERIOR - EMPENHO"),
                           QStringLiteral("Importando : 4.3. BALANCETE POR RÚBRICA - PERÍODO "
                                          "ANTERIOR - LIQUIDAÇÃO")}));
}

// An entity and a group holding the same commitment: each owner's settlements go to its row.
TEST_F(BrubAntTest, OneKeyUnderTwoOwnersStaysApart)
{
    // The group's LIQUIDAC has one settlement of 7.00 dated 10 May 2018 (bimester 3); EMPENHO and
    // PAGAMENT are still the fixture's.
    writeSources();
    ASSERT_TRUE(importFiles().ok);
    const PadOwner group {QStringLiteral("G"), 1};
    writeSource(run.previousYearFolder, QStringLiteral("LIQUIDAC.TXT"),
                sourceFile({settlement(QStringLiteral("0002018000042"), QStringLiteral("10052018"),
                                       QStringLiteral("700"), u'+')}));
    ASSERT_TRUE(importFiles(group).ok);
    const QString key = QStringLiteral("2018000042");
    // Entity 1 keeps its 5.00 of bimester 1 and gets nothing of the group's May settlement.
    EXPECT_DOUBLE_EQ(amount(entityOne, key, QStringLiteral("LIQANTBIM1")), 5.0);
    EXPECT_DOUBLE_EQ(amount(entityOne, key, QStringLiteral("LIQANTBIM3")), 0.0);
    EXPECT_DOUBLE_EQ(amount(group, key, QStringLiteral("LIQANTBIM1")), 0.0);
    EXPECT_DOUBLE_EQ(amount(group, key, QStringLiteral("LIQANTBIM3")), 7.0);
}

TEST_F(BrubAntTest, AForeignSettlementFileKeepsTheOwnersEarlierRows)
{
    writeSources();
    ASSERT_TRUE(importFiles().ok);
    // An empty settlement file whose first 14 bytes, the header's CNPJ, name another entity.
    QByteArray foreign = sourceFile({});
    foreign.replace(0, 14, "01612826000110");
    // EMPENHO now holds only the January commitment; had the import gone through, the payment
    // would no longer be found.
    writeSource(run.previousYearFolder, QStringLiteral("EMPENHO.TXT"),
                sourceFile({empenhoLines.at(0)}));
    writeSource(run.previousYearFolder, QStringLiteral("LIQUIDAC.TXT"), foreign);
    const PreviousYearResult result = importFiles();
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.message.startsWith(QStringLiteral("Verifique o arquivo : ")
                                          + run.previousYearFolder
                                          + QStringLiteral("LIQUIDAC.TXT\r\r")))
            << result.message.toStdString();
    EXPECT_TRUE(result.message.contains(QStringLiteral("CNPJ do arquivo : 01612826000110")));
    // Both rows and the -5.00 payment of the earlier import survive the refused import.
    EXPECT_EQ(rows(entityOne), 2);
    EXPECT_DOUBLE_EQ(amount(entityOne, QStringLiteral("2018000042"), QStringLiteral("PAGOANTBIM2")),
                     -5.0);
}

TEST_F(BrubAntTest, AbsentSettlementsAndPaymentsSucceed)
{
    // Only a lower-case commitments file, which the import reads (150.00 below), and no settlement
    // or payment file.
    writeSource(run.previousYearFolder, QStringLiteral("empenho.txt"), sourceFile(empenhoLines));
    // The stop is already asked before the import starts and must not end it.
    observer.stopAsked = true; // an idle "Cancelar" does not stop the load
    const PreviousYearResult result = importFiles();
    EXPECT_TRUE(result.ok) << result.message.toStdString();
    EXPECT_DOUBLE_EQ(amount(entityOne, QStringLiteral("2018000042"), QStringLiteral("EMPANTBIM1")),
                     150.0);
    EXPECT_DOUBLE_EQ(amount(entityOne, QStringLiteral("2018000042"), QStringLiteral("LIQANTBIM1")),
                     0.0);
    // The folder load that runs the import counts the file, once.
    EXPECT_EQ(observer.filesDone, 0);
}

TEST_F(BrubAntTest, ImportFailuresLeaveTheTableAsItWas)
{
    // With an empty folder the import fails on the missing EMPENHO.TXT before touching the table.
    PreviousYearResult result = importFiles();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, QStringLiteral("Arquivo ") + run.previousYearFolder
                                      + QStringLiteral("EMPENHO.TXT, não encontrado no caminho "
                                                       "especificado"));
    writeSources();
    ASSERT_TRUE(importFiles().ok);
    QString bad = empenhoLines.at(2);
    bad[70] = u',';
    writeSource(run.previousYearFolder, QStringLiteral("EMPENHO.TXT"),
                sourceFile({empenhoLines.at(0), bad}));
    result = importFiles();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, QStringLiteral("Ocorreu erro na carga do arquivo : ")
                                      + run.previousYearFolder
                                      + QStringLiteral("EMPENHO.TXT\rErro ao importar arquivo. "
                                                       "LINHA: 3"));
    // Still 150.00 from the earlier import; the failing file alone would have left 250.00.
    EXPECT_DOUBLE_EQ(amount(entityOne, QStringLiteral("2018000042"), QStringLiteral("EMPANTBIM1")),
                     150.0);
}

// Inside the caller's transaction a row the database refuses undoes only the import.
TEST_F(BrubAntTest, ARefusedRowInTheCallersTransactionUndoesTheImportOnly)
{
    writeSources();
    ASSERT_TRUE(importFiles().ok);
    // A check that refuses resource 0040, so the row of commitment 000043 fails during the second
    // import.
    database->run(QStringLiteral("ALTER TABLE KOVAL_BRUB_ANT ADD CONSTRAINT CK_NO_0040 "
                                 "CHECK (RECURSO <> '0040')"));
    Connection &connection = database->connection();
    connection.startTransaction();
    // A row of the caller's own transaction, which must survive the import's failure.
    Query(connection, QStringLiteral("INSERT INTO KOVAL_BRUB_ANT (EMPENHO, TIPO, CODENTGRP) "
                                     "VALUES ('X', 'E', 9)"))
            .execute();
    const PreviousYearResult result = importFiles();
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.message.contains(QStringLiteral("CK_NO_0040")))
            << result.message.toStdString();
    // Entity 1's rows of the earlier import remain, and the caller's row is still there before its
    // commit.
    EXPECT_EQ(rows(entityOne), 2);
    EXPECT_EQ(rows({QStringLiteral("E"), 9}), 1);
    connection.commit();
}

TEST_F(BrubAntTest, AStopAskedDuringTheImportEndsItAfterTheRowsAreStored)
{
    writeSources();
    // The stop is asked while the import processes events, so the run is stopped only after the
    // rows are written.
    observer.onProcessEvents = [this] {
        observer.stopAsked = true;
    };
    EXPECT_THROW(importFiles(), PadRunStopped);
    EXPECT_EQ(rows(entityOne), 2);
}

// Each of the three files is needed: without the payments the sums would read as unpaid.
TEST_F(BrubAntTest, AMissingSourceFileFailsTheFile)
{
    // One source is removed per pass; writeSources restores all of them at the start of each pass.
    for (const char *fileName : {"EMPENHO.TXT", "PAGAMENT.TXT"}) {
        SCOPED_TRACE(fileName);
        writeSources();
        const QString name = QString::fromLatin1(fileName);
        ASSERT_TRUE(QFile::remove(run.previousYearFolder + name));
        findings.clear();
        const WrittenPadFile written = write();
        EXPECT_FALSE(written.onDisk);
        EXPECT_EQ(written.state, PadFileState::Failed);
        // ANT_01 names the missing file's path and says it is not in the auxiliary files' folder.
        EXPECT_EQ(findings, QStringList {QStringLiteral("ANT_01 ") + run.previousYearFolder + name
                                         + QStringLiteral(" Arquivo ") + name
                                         + QStringLiteral(" não encontrado no diretório dos "
                                                          "Arquivos Auxiliares")});
    }
}

// Any of the three files with another entity's or another year's header fails the file.
TEST_F(BrubAntTest, ASourceOfAnotherEntityOrYearFailsTheFile)
{
    QString otherYear = previousHeader;
    // The header's year sits at 18-21, after the 14-digit CNPJ and "0101".
    otherYear.replace(18, 4, QStringLiteral("2017"));
    // Another CNPJ in the first 14 characters, with the rest of the header as it was.
    const QString otherEntity = QStringLiteral("11222333000181") + previousHeader.mid(14);
    const std::pair<const char *, QString> cases[]
            = {{"EMPENHO.TXT", otherEntity}, {"PAGAMENT.TXT", otherYear}};
    for (const auto &[fileName, header] : cases) {
        SCOPED_TRACE(fileName);
        writeSources();
        // Each file keeps its own detail lines, so only the header differs from a good source.
        const QStringList lines
                = QString::fromLatin1(fileName) == u"EMPENHO.TXT" ? empenhoLines : pagamentLines;
        writeSource(run.previousYearFolder, QString::fromLatin1(fileName),
                    sourceFile(lines, header));
        findings.clear();
        const WrittenPadFile written = write();
        EXPECT_FALSE(written.onDisk);
        EXPECT_EQ(written.state, PadFileState::Failed);
        ASSERT_EQ(findings.size(), 1);
        EXPECT_TRUE(findings.at(0).startsWith(QStringLiteral("ANT_06 ") + run.previousYearFolder
                                              + QString::fromLatin1(fileName)
                                              + QStringLiteral(" Verifique o arquivo : ")))
                << findings.at(0).toStdString();
    }
}

// A line that cannot be read keeps the rows of ("E", 0) and fails the file: the older file
// stays as it was.
TEST_F(BrubAntTest, ABadLineFailsTheFileAndKeepsTheOlderOne)
{
    writeSources();
    // The good file written first; the failing write must leave these bytes on disk.
    const WrittenPadFile older = write();
    findings.clear();
    QString bad = pagamentLines.at(0);
    bad.truncate(54);
    writeSource(run.previousYearFolder, QStringLiteral("PAGAMENT.TXT"), sourceFile({bad}));
    const WrittenPadFile written = write();
    EXPECT_EQ(written.bytes, older.bytes);
    EXPECT_EQ(written.state, PadFileState::Failed);
    const QString named = run.previousYearFolder + QStringLiteral("PAGAMENT.TXT");
    EXPECT_EQ(findings,
              QStringList {QStringLiteral("ANT_02 ") + named
                           + QStringLiteral(" Erro ao importar arquivo.\rO arquivo ") + named
                           + QStringLiteral(" tem na linha 2 54 caracteres; o leiaute do "
                                            "arquivo pede 673.")});
    // The ("E", 0) rows of the good write keep their -5.00 payment in bimester 2.
    EXPECT_DOUBLE_EQ(amount(fileOwner, QStringLiteral("2018000042"), QStringLiteral("PAGOANTBIM2")),
                     -5.0);
}

// The owner's rows summed exactly; a sum too long for 11 characters keeps its last digits and
// is logged; a failing summary fails the file, which keeps the older one.
TEST_F(BrubAntTest, TheTableVariantSumsTheOwnersRows)
{
    // Reads KOVAL_BRUB_ANT for entity 5, whose two rows are inserted below and share one
    // classification and resource.
    run.previousYearFromWorkTables = true;
    run.entity.code = 5;
    database->run(QStringLiteral(
            "INSERT INTO KOVAL_BRUB_ANT (EMPENHO, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, "
            "PROJATIV, CATEC, RECURSO, EMPANTBIM1, LIQANTBIM6, TIPO, CODENTGRP) VALUES "
            "('1', '02', '01', '04', '122', '0001', '2001', '33903000000000', '0001', 0.1, "
            "12345678901.23, 'E', 5);"
            "INSERT INTO KOVAL_BRUB_ANT (EMPENHO, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, "
            "PROJATIV, CATEC, RECURSO, EMPANTBIM1, TIPO, CODENTGRP) VALUES "
            "('2', '02', '01', '04', '122', '0001', '2001', '33903000000000', '0001', 0.2, "
            "'E', 5)"));
    // 0.1 + 0.2 gives exactly 30 cents. LIQANTBIM6 of 12345678901.23 is 1234567890123 cents, 13
    // digits, of which the 11-character field keeps 34567890123; ANT_05 logs it.
    QStringList amounts = noAmounts();
    amounts[0] = QStringLiteral("00000000030");
    amounts[11] = QStringLiteral("34567890123");
    const WrittenPadFile written = write();
    EXPECT_EQ(written.bytes,
              PadFileText::file(december, {brubLine(QStringLiteral("0001"), amounts)}));
    ASSERT_EQ(findings.size(), 1);
    EXPECT_TRUE(findings.at(0).startsWith(QStringLiteral("ANT_05")))
            << findings.at(0).toStdString();

    findings.clear();
    // Without a column the summing procedure reads, GERA_BRUB_ANT_TABELA fails; the file fails and
    // keeps the bytes just written.
    database->run(QStringLiteral("ALTER TABLE KOVAL_BRUB_ANT DROP PAGOANTBIM6"));
    const WrittenPadFile failed = write();
    EXPECT_EQ(failed.bytes, written.bytes);
    EXPECT_EQ(failed.state, PadFileState::Failed);
    ASSERT_EQ(findings.size(), 1);
    EXPECT_TRUE(findings.at(0).contains(QStringLiteral(
            "Ocorreu um problema no procedimento PROCEDURE GERA_BRUB_ANT_TABELA.\r")));
}

// One customer set-up: the municipality, zero-padding and code parameters, the run year, the
// commitment number on both lines, and whether the settlement finds its commitment.
struct KeyCase
{
    const char *name;
    QString vMunicipio;
    QString vRubZeros;
    QString vSIAPC;
    QString year;
    // The commitment number the files carry.
    QString number;
    bool found;
};

// Which settlements find their commitment, by customer key, parameters and year.
TEST(BrubAntKeyTest, SettlementsFindTheirCommitment)
{
    // "plain" carries the year at 1-based 48-51 after "000"; "withEntity" has a 1 after the year
    // instead of a 0.
    const QString plain = QStringLiteral("0002018000042");
    const QString withEntity = QStringLiteral("0002018100042");
    const std::vector<KeyCase> cases {
            {"plain, 0, V", {}, "0", "V", "2019", plain, true},
            {"plain, 0, F", {}, "0", "F", "2019", plain, true},
            {"plain, 000, F", {}, "000", "F", "2019", plain, true},
            // Whole numbers on both sides (the last ten characters against thirteen matched
            // nothing).
            {"plain, 000, V", {}, "000", "V", "2019", plain, true},
            {"TORVIA, 000, V", "TORVIA", "000", "V", "2019", plain, true},
            {"LUMBERA, 000, V", "LUMBERA", "000", "V", "2019", plain, true},
            {"VALDORA, 0, V", "VALDORA", "0", "V", "2019", withEntity, true},
            {"VALDORA, 000, V", "VALDORA", "000", "V", "2019", withEntity, true},
            {"CANTAREL 2018, 0, F", "CANTAREL", "0", "F", "2018", QStringLiteral("0002017100042"),
             true},
            {"CANTAREL 2018, 000, V", "CANTAREL", "000", "V", "2018",
             QStringLiteral("0002017100042"), true},
            // In 2019 CANTAREL's commitments carry their year at 45-48.
            {"CANTAREL 2019, year first", "CANTAREL", "0", "V", "2019",
             QStringLiteral("2018100000042"), true},
            {"CANTAREL 2019, this layout", "CANTAREL", "0", "V", "2019", withEntity, false},
    };
    for (const KeyCase &c : cases) {
        PadParameters parameters;
        parameters.vMunicipio = c.vMunicipio;
        parameters.vRubZeros = c.vRubZeros;
        parameters.vSIAPC = c.vSIAPC;
        // Rules built from the parameters and run year; previousYear() dates both lines so they
        // fall in the year read.
        const BrubAntRules rules(parameters, c.year);
        BrubAntTable table(rules);
        const QString year = rules.previousYear();
        const QString line
                = commitment(c.number, QStringLiteral("0101") + year, QStringLiteral("100"), u'+');
        // The first detail line fixes where the element lies before any commitment is added.
        table.startCommitments(line);
        ASSERT_TRUE(table.addCommitment(line)) << c.name;
        // Settled on 1 March, bimester 2, which is settlement column 6 + 1.
        ASSERT_TRUE(table.addSettlement(
                settlement(c.number, QStringLiteral("0103") + year, QStringLiteral("100"), u'+'),
                BrubAntTable::Settled))
                << c.name;
        // Summed over every key, so 100 cents appear only when the settlement was booked on the
        // commitment added above.
        qint64 settled = 0;
        for (const QString &key : table.keys())
            settled += table.row(key)->cents.at(6 + 1);
        EXPECT_EQ(settled == 100, c.found) << c.name;
    }
}

// One case of the element layout: the two lines' element fields and the CATEC expected for the
// later line.
struct ElementCase
{
    const char *name;
    QString vMunicipio;
    QString year;
    QString firstElement;
    QString laterElement;
    // CATEC of the later line's commitment.
    QString catec;
};

// The first detail line fixes where the element lies for the whole file.
TEST(BrubAntKeyTest, TheFirstDetailLineFixesTheElementLayout)
{
    // Once "000 first" fixes the shifted layout, the later usual element is read from the same
    // position as 90300000000000. Under "000 later" the usual layout reads the later line as
    // 00339039000000.
    const std::vector<ElementCase> cases {
            {"usual", {}, "2019", element, element, QStringLiteral("33903000000000")},
            {"000 first",
             {},
             "2019",
             QStringLiteral("000339039000000"),
             element,
             QStringLiteral("90300000000000")},
            {"000 later",
             {},
             "2019",
             element,
             QStringLiteral("000339039000000"),
             QStringLiteral("00339039000000")},
            {"CANTAREL 2019", "CANTAREL", "2019", element, element,
             QStringLiteral("03390300000000")},
    };
    for (const ElementCase &c : cases) {
        PadParameters parameters;
        parameters.vMunicipio = c.vMunicipio;
        const BrubAntRules rules(parameters, c.year);
        BrubAntTable table(rules);
        // CANTAREL's numbers carry the year first, and the whole 13 characters are the key;
        // otherwise the key is the last ten.
        const bool yearFirst = c.vMunicipio == u"CANTAREL";
        const QString first = commitment(yearFirst ? QStringLiteral("2018100000001")
                                                   : QStringLiteral("0002018000001"),
                                         QStringLiteral("01012018"), QStringLiteral("1"), u'+',
                                         QStringLiteral("0001"), c.firstElement);
        const QString later = commitment(yearFirst ? QStringLiteral("2018100000002")
                                                   : QStringLiteral("0002018000002"),
                                         QStringLiteral("01012018"), QStringLiteral("1"), u'+',
                                         QStringLiteral("0001"), c.laterElement);
        table.startCommitments(first);
        ASSERT_TRUE(table.addCommitment(first) && table.addCommitment(later)) << c.name;
        const QString key
                = yearFirst ? QStringLiteral("2018100000002") : QStringLiteral("2018000002");
        ASSERT_TRUE(table.row(key)) << c.name;
        // CATEC is the seventh field of the classification.
        EXPECT_EQ(table.row(key)->classification.at(6), c.catec) << c.name;
    }
}

// Commitments share the classification they were first seen with: a later line of a commitment
// under another resource adds to the first one's, and the sums follow the classifications.
TEST(BrubAntTableTest, CommitmentsOfOneClassificationSumIntoOneLine)
{
    // Commitment 2 is first seen under 0040 and commitment 1 under 0001. Their later lines under
    // the other resource join the first one's classification, so the sums give 100 + 3 + 50000 for
    // 0001 and 20 + 4000 for 0040.
    const BrubAntRules rules(PadParameters {}, QStringLiteral("2019"));
    BrubAntTable table(rules);
    const QString january = QStringLiteral("15012018");
    const QStringList lines {
            commitment(QStringLiteral("0002018000001"), january, QStringLiteral("100"), u'+'),
            commitment(QStringLiteral("0002018000002"), january, QStringLiteral("20"), u'+',
                       QStringLiteral("0040")),
            commitment(QStringLiteral("0002018000003"), january, QStringLiteral("3"), u'+'),
            commitment(QStringLiteral("0002018000002"), january, QStringLiteral("4000"), u'+'),
            commitment(QStringLiteral("0002018000001"), january, QStringLiteral("50000"), u'+',
                       QStringLiteral("0040")),
    };
    table.startCommitments(lines.first());
    for (const QString &line : lines)
        ASSERT_TRUE(table.addCommitment(line));
    // Dated 10 February, bimester 1, column 6, on commitment 2, so the 7 cents go to resource
    // 0040.
    ASSERT_TRUE(
            table.addSettlement(settlement(QStringLiteral("0002018000002"),
                                           QStringLiteral("10022018"), QStringLiteral("7"), u'+'),
                                BrubAntTable::Settled));
    // One row per commitment, in key order, while the summed lines number one per classification.
    EXPECT_EQ(table.rowCount(), 3);
    EXPECT_EQ(table.keys(), QStringList({QStringLiteral("2018000001"), QStringLiteral("2018000002"),
                                         QStringLiteral("2018000003")}));
    const std::vector<BrubAntTable::Sum> sums = table.summed();
    ASSERT_EQ(sums.size(), 2u);
    EXPECT_EQ(sums[0].classification.at(7), QStringLiteral("0001"));
    EXPECT_EQ(sums[0].cents.at(0), 100 + 3 + 50000);
    EXPECT_EQ(sums[1].classification.at(7), QStringLiteral("0040"));
    EXPECT_EQ(sums[1].cents.at(0), 20 + 4000);
    EXPECT_EQ(sums[1].cents.at(6), 7);
}

struct BimesterCase
{
    QString month;
    int bimester;
};

TEST(BrubAntKeyTest, BimesterOfAMonth)
{
    // Two-digit months 01-12 map as (month + 1) / 2, e.g. 07 to 4. 00, 13, a one-digit "1" and "
    // 1" all give 0, the bimester of commitment 000043's month 13.
    const std::vector<BimesterCase> cases {
            {"01", 1}, {"02", 1}, {"03", 2}, {"06", 3}, {"07", 4}, {"10", 5},
            {"11", 6}, {"12", 6}, {"00", 0}, {"13", 0}, {"1", 0},  {" 1", 0},
    };
    for (const BimesterCase &c : cases)
        EXPECT_EQ(BrubAntRules::bimester(c.month), c.bimester) << c.month.toStdString();
}

} // namespace
