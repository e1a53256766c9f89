/*
 * Tests the writers of the three previous-year PAD files (BREC_ANT, REC_ANT, BVER_ANT) and the
 * BVER_ANT import. Each writer reads either the fixture's work tables or text sources placed in
 * the run's previous-year folder. SetUp builds a PadRun for December 2019, and a test may first
 * write a source made by sourceFile (header, data lines, FINALIZADOR trailer). It then runs a
 * writer through writtenFile, which collects findings as text and records file states in the
 * observer. Expected output is built with PadFileText::file from literal lines, so byte equality
 * checks layout, order and content at once, while failure cases check that nothing reached disk,
 * the last state is Failed and the finding text matches.
 */
#include "FixtureDatabase.h"
#include "PadFileText.h"
#include "RecordingPadObserver.h"
#include "TestEnvironment.h"
#include "WrittenPadFile.h"
#include "googletest.h"

#include "pad/PadFileFrame.h"
#include "pad/PadFileItems.h"
#include "pad/PadRun.h"
#include "pad/previous_year/BrecAntFile.h"
#include "pad/previous_year/BverAntFile.h"
#include "pad/previous_year/BverAntImport.h"
#include "pad/previous_year/RecAntFile.h"

#include "platform/db/Query.h"

#include <QFile>

#include <memory>

namespace {

// SetUp sets this as run.end and the expected files are built with it, so the writers' output and
// the expected bytes carry the same date.
const QDate december(2019, 12, 31);
// One zero-filled amount field of 13 characters; repeated(n) gives n such fields, for example
// repeated(10) is 130 characters.
const QString zeros13 = QStringLiteral("0000000000000");

// Pads text with spaces on the right up to width; longer text is left as it is, not cut. Example:
// "TAXAS" at width 170 becomes 5 letters followed by 165 spaces.
QString blanks(const QString &text, int width)
{
    return text.leftJustified(width, u' ');
}

// The previous year's header of entity 1.
const QString previousHeader = QStringLiteral("87612826000190") + QStringLiteral("0101")
                               + QStringLiteral("2018") + QStringLiteral("3112201831122018")
                               + QStringLiteral("PREFEITURA MUNICIPAL").leftJustified(80);

// BREC_ANT lines of entity 1's work table, by hand from the layout.
const QStringList brecFromTable {
        QStringLiteral("00000000001112010000") + QStringLiteral("0201")
                + QStringLiteral("-000000123456") + zeros13 + QStringLiteral("0001")
                + blanks(QStringLiteral("IMPOSTO SOBRE A PROPRIEDADE"), 170)
                + QStringLiteral("A6 000"),
        QStringLiteral("00000000001113000000") + QStringLiteral("0201")
                + QStringLiteral("0000000500000") + QStringLiteral("0000000432109")
                + QStringLiteral("0040") + blanks(QStringLiteral("TAXAS"), 170)
                + QStringLiteral("A6 000"),
};

// REC_ANT line of entity 1's work table: January 1234.56, February -1234.56.
const QString recLine = QStringLiteral("00000000001112010000") + QStringLiteral("0201")
                        + QStringLiteral("0000000123456") + QStringLiteral("-000000123456")
                        + zeros13.repeated(10) + QStringLiteral("001") + QStringLiteral("0040");

// BVER_ENC.TXT of the previous year: B before A, A on two lines, a zero line, "FINALIZADOR"
// inside a title; position 254 holds an X that is not read.
const QStringList bverEncLines {
        QStringLiteral("000000011111020000000201") + QStringLiteral("0000000004000")
                + QStringLiteral("0000000004000") + QStringLiteral("0000000000100") + zeros13
                + QStringLiteral("0000000004000") + QStringLiteral("0000000004000")
                + blanks(QStringLiteral("CAIXA"), 148) + QStringLiteral("A06XSPF0001"),
        QStringLiteral("000000011111010000000201") + QStringLiteral("0000000010000")
                + QStringLiteral("0000000003000") + QStringLiteral("0000000005000")
                + QStringLiteral("0000000002000") + QStringLiteral("0000000003000")
                + QStringLiteral("0000000010000") + blanks(QStringLiteral("BANCO"), 148)
                + QStringLiteral("A06XSPF0001"),
        QStringLiteral("000000011111010000000201") + zeros13 + zeros13
                + QStringLiteral("0000000001000") + zeros13 + zeros13 + zeros13
                + blanks(QStringLiteral("BANCO"), 148) + QStringLiteral("A06XSPF0001"),
        QStringLiteral("000000011111030000000201") + zeros13.repeated(6)
                + blanks(QStringLiteral("ZERADA"), 148) + QStringLiteral("A06XSPF0001"),
        QStringLiteral("000000011111040000000201") + zeros13.repeated(2)
                + QStringLiteral("0000000000001") + zeros13.repeated(3)
                + blanks(QStringLiteral("CONTA FINALIZADORA"), 148) + QStringLiteral("A06XSPF0001"),
};

// BVER_ANT from that file: sorted, A summed and netted (100.00/30.00 opening, 30.00/100.00
// closing), B's equal balances zero, the zero line dropped, position 254 blank.
const QStringList bverFromFile {
        QStringLiteral("000000011111010000000201") + QStringLiteral("0000000007000") + zeros13
                + QStringLiteral("0000000006000") + QStringLiteral("0000000002000") + zeros13
                + QStringLiteral("0000000007000") + blanks(QStringLiteral("BANCO"), 148)
                + QStringLiteral("A06 SPF"),
        QStringLiteral("000000011111020000000201") + zeros13 + zeros13
                + QStringLiteral("0000000000100") + zeros13 + zeros13 + zeros13
                + blanks(QStringLiteral("CAIXA"), 148) + QStringLiteral("A06 SPF"),
        QStringLiteral("000000011111040000000201") + zeros13 + zeros13
                + QStringLiteral("0000000000001") + zeros13 + zeros13 + zeros13
                + blanks(QStringLiteral("CONTA FINALIZADORA"), 148) + QStringLiteral("A06 SPF"),
};

// Builds a source as the writers read it: the header, each line ending in CR LF, then FINALIZADOR
// and the line count zero-padded to ten digits, with no line break after it. Five lines give
// FINALIZADOR0000000005; an empty list gives only the header and FINALIZADOR0000000000.
QByteArray sourceFile(const QStringList &lines)
{
    QString text = previousHeader + QStringLiteral("\r\n");
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    text += QStringLiteral("FINALIZADOR") + QString::number(lines.size()).rightJustified(10, u'0');
    return text.toLatin1();
}

// Writes bytes to folder + name, so folder must end in a slash, as SetUp's folders do. The ASSERT
// returns only from this helper, so a failed open is recorded but the calling test goes on.
void writeSource(const QString &folder, const QString &name, const QByteArray &bytes)
{
    QFile file(folder + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// googletest builds a new fixture for each test, so every test gets its own database from SetUp,
// its own run and empty findings.
class PreviousYearFilesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Loads basic.sql, then previous_year.sql; the import tests' counts (two BVER_ANT rows of
        // type E for owner 1, one for owner 2) come from these rows.
        database = std::make_unique<FixtureDatabase>(
                QStringList {QStringLiteral("basic.sql"), QStringLiteral("previous_year.sql")});
        // The run year is 2019, and previousHeader's year 2018 is accepted while the 2017 header
        // of the entity/year test is refused.
        run.year = QStringLiteral("2019");
        run.start = QDate(2019, 12, 1);
        run.end = december;
        run.referenceMonth = 12;
        // Entity 1 with the CNPJ and name found in previousHeader; a source whose first 14
        // characters differ from this CNPJ is refused.
        run.entity.code = 1;
        run.entity.cnpj = QStringLiteral("87612826000190");
        run.entity.name = QStringLiteral("PREFEITURA MUNICIPAL");
        // The trailing slash is needed because writeSource and the expected finding texts join the
        // folder and the file name directly.
        run.outputFolder = TestEnvironment::newFolder() + u'/';
        run.previousYearFolder = TestEnvironment::newFolder() + u'/';
    }

    // Runs one writer type for item and returns what WrittenPadFile::write produced (bytes, lines,
    // whether it reached disk). Each finding is appended as "code id error", the form the tests
    // compare. findings is not cleared here, so a test that writes twice clears it itself.
    template<typename File>
    WrittenPadFile writtenFile(PadItem item)
    {
        const PadFindingSink sink = [this](const PadFinding &finding) {
            findings << finding.code + u' ' + finding.id + u' ' + finding.error;
        };
        // The writer is built anew on every call, so changing run between two calls in one test
        // takes effect.
        File writer(run, database->connection(), sink);
        return WrittenPadFile::write(database->connection(), writer, PadFileItems::file(item), run,
                                     observer);
    }

    template<typename File>
    QByteArray write(PadItem item)
    {
        return writtenFile<File>(item).bytes;
    }

    // State of the observer's last row, that of the latest write; call it only after a write,
    // since the list is empty before.
    PadFileState lastState() const { return observer.rows.last().state; }

    std::unique_ptr<FixtureDatabase> database;
    PadRun run;
    RecordingPadObserver observer;
    // Findings of all writes in the current test, in order.
    QStringList findings;
};

TEST_F(PreviousYearFilesTest, BrecAntFromTheWorkTable)
{
    // With the switch on, entity 1's work-table rows are the source; the output must hold exactly
    // the two lines of brecFromTable in that order.
    run.previousYearFromWorkTables = true;
    EXPECT_EQ(write<BrecAntFile>(PadItem::BREC_ANT), PadFileText::file(december, brecFromTable));
    EXPECT_EQ(lastState(), PadFileState::Written);
    EXPECT_TRUE(findings.isEmpty());
}

TEST_F(PreviousYearFilesTest, BrecAntFromTheFileCopiesItsFirst230Characters)
{
    // 230 characters: 20 + 4 + 13 + 13 + 4 + 170 + 6. The source line adds a 13-character field
    // after them, which the output drops, and the tail A06000 is copied as it stands, unlike the
    // table-built A6 000.
    const QString first = QStringLiteral("00000000001112010000") + QStringLiteral("0201")
                          + QStringLiteral("-000000123456") + zeros13 + QStringLiteral("0001")
                          + blanks(QStringLiteral("IMPOSTO SOBRE A PROPRIEDADE"), 170)
                          + QStringLiteral("A06000");
    writeSource(run.previousYearFolder, QStringLiteral("BAL_REC.TXT"),
                sourceFile({first + QStringLiteral("0000000099999")}));
    EXPECT_EQ(write<BrecAntFile>(PadItem::BREC_ANT), PadFileText::file(december, {first}));
    EXPECT_EQ(lastState(), PadFileState::Written);
    EXPECT_TRUE(findings.isEmpty()) << findings.join(u'\n').toStdString();
}

TEST_F(PreviousYearFilesTest, RecAntFromTableAndFileAlike)
{
    run.previousYearFromWorkTables = true;
    // The same recLine is expected from the table here and from the file below, so both paths must
    // agree.
    EXPECT_EQ(write<RecAntFile>(PadItem::REC_ANT), PadFileText::file(december, {recLine}));

    // From RECEITA.TXT: the months copied, 181-252 skipped, 253-255 and 256-259 kept.
    run.previousYearFromWorkTables = false;
    // recLine with 72 nines inserted after its first 180 characters, 259 characters in all; the
    // writer must drop exactly those to give recLine back.
    const QString receita = QStringLiteral("00000000001112010000") + QStringLiteral("0201")
                            + QStringLiteral("0000000123456") + QStringLiteral("-000000123456")
                            + zeros13.repeated(10) + QString(72, u'9') + QStringLiteral("001")
                            + QStringLiteral("0040");
    writeSource(run.previousYearFolder, QStringLiteral("RECEITA.TXT"), sourceFile({receita}));
    EXPECT_EQ(write<RecAntFile>(PadItem::REC_ANT), PadFileText::file(december, {recLine}));
    EXPECT_TRUE(findings.isEmpty()) << findings.join(u'\n').toStdString();
}

// The switch alone does not choose the table: group 3 has BREC_ANT rows but none of REC_ANT.
TEST_F(PreviousYearFilesTest, AnOwnerWithoutRowsInTheTableReadsTheFile)
{
    run.previousYearFromWorkTables = true;
    run.entity.mode = GeraPadPor::GrupoDeEntidade;
    run.entity.code = 3;
    const QString receita = QStringLiteral("00000000001112010000") + QStringLiteral("0201")
                            + zeros13.repeated(12) + QString(72, u'9') + QStringLiteral("000")
                            + QStringLiteral("0001");
    // The name is in lower case and the test still expects its line, so the source has to be found
    // whatever the case of the name.
    writeSource(run.previousYearFolder, QStringLiteral("receita.txt"), sourceFile({receita}));
    // Only the written lines are checked: the 72 nines are removed, leaving the code, unit, 12
    // zero fields, 000 and 0001.
    EXPECT_EQ(writtenFile<RecAntFile>(PadItem::REC_ANT).lines,
              QStringList {QStringLiteral("00000000001112010000") + QStringLiteral("0201")
                           + zeros13.repeated(12) + QStringLiteral("000")
                           + QStringLiteral("0001")});
}

// Without its source the file is not written: a file without data would pass for a previous
// year without revenue.
TEST_F(PreviousYearFilesTest, AMissingSourceIsAFindingAndFailsTheFile)
{
    // Nothing was written to the previous-year folder, so BAL_REC.TXT is absent; onDisk false
    // means no output file was left behind.
    EXPECT_FALSE(writtenFile<BrecAntFile>(PadItem::BREC_ANT).onDisk);
    EXPECT_EQ(lastState(), PadFileState::Failed);
    ASSERT_EQ(findings.size(), 1);
    // The finding's id is the full source path, and the same path is repeated inside the message.
    EXPECT_EQ(findings.at(0), QStringLiteral("ANT_01 ") + run.previousYearFolder
                                      + QStringLiteral("BAL_REC.TXT Arquivo: ")
                                      + run.previousYearFolder
                                      + QStringLiteral("BAL_REC.TXT, não encontrado no diretório "
                                                       "dos Arquivos Auxiliares"));
    findings.clear();
    // BVER_ANT uses its own wording, checked only for the " Arquivo : " fragment with a space
    // before the colon.
    EXPECT_FALSE(writtenFile<BverAntFile>(PadItem::BVER_ANT).onDisk);
    EXPECT_EQ(lastState(), PadFileState::Failed);
    EXPECT_TRUE(findings.value(0).contains(QStringLiteral(" Arquivo : ")));
}

// An empty source is a copy cut short (PreviousYearFileFaultTest); one with its header and
// trailer only has been exported without data.
TEST_F(PreviousYearFilesTest, HeaderAndTrailerOnlySource)
{
    // sourceFile({}) yields the header and FINALIZADOR0000000000; the count matches, so a file
    // with no data lines is Written without findings.
    writeSource(run.previousYearFolder, QStringLiteral("BAL_REC.TXT"), sourceFile({}));
    EXPECT_EQ(write<BrecAntFile>(PadItem::BREC_ANT), PadFileText::file(december, {}));
    EXPECT_EQ(lastState(), PadFileState::Written);
    EXPECT_TRUE(findings.isEmpty());
}

// Lines lost from the middle of the source show only in its trailer's count: the file fails.
TEST_F(PreviousYearFilesTest, ATrailerCountUnlikeTheLinesReadFailsTheFile)
{
    // One data line of 259 characters in the file layout, while the trailer below claims three.
    const QString receita = recLine.left(180) + QString(72, u'9') + recLine.mid(180);
    writeSource(run.previousYearFolder, QStringLiteral("RECEITA.TXT"),
                previousHeader.toLatin1() + "\r\n" + receita.toLatin1()
                        + "\r\nFINALIZADOR0000000003");
    EXPECT_FALSE(writtenFile<RecAntFile>(PadItem::REC_ANT).onDisk);
    EXPECT_EQ(lastState(), PadFileState::Failed);
    const QString named = run.previousYearFolder + QStringLiteral("RECEITA.TXT");
    // Exact text: ANT_02, the path as id, and a message split by a CR that quotes the trailer's
    // ten digits and the real count.
    EXPECT_EQ(findings, QStringList {QStringLiteral("ANT_02 ") + named
                                     + QStringLiteral(" Erro ao importar arquivo.\rO finalizador "
                                                      "do arquivo ")
                                     + named
                                     + QStringLiteral(" informa 0000000003 registros, mas o "
                                                      "arquivo tem 1.")});
}

TEST_F(PreviousYearFilesTest, BverAntFromTheFileSumsNetsAndSorts)
{
    // Five source lines yield three. For BANCO, opening 10000 and 3000 net to 7000 on the first
    // side, closing 3000 and 10000 net to 7000 on the second, and the third field sums 5000 + 1000
    // = 6000. CAIXA's 4000/4000 pairs become zeros while its 100 stays. The lower-case .txt
    // extension must still be found.
    writeSource(run.previousYearFolder, QStringLiteral("BVER_ENC.txt"), sourceFile(bverEncLines));
    // Output lines are 257 characters: the X becomes a blank and each source line's last four
    // characters are not carried over. CONTA FINALIZADORA is kept, so a title containing
    // FINALIZADOR is not taken for the trailer.
    EXPECT_EQ(write<BverAntFile>(PadItem::BVER_ANT), PadFileText::file(december, bverFromFile));
    EXPECT_EQ(lastState(), PadFileState::Written);
    EXPECT_TRUE(findings.isEmpty());
}

// A negative movement keeps its sign; a title typed over two lines becomes one.
TEST_F(PreviousYearFilesTest, BverAntFromTheWorkTable)
{
    run.previousYearFromWorkTables = true;
    // Values come from the fixture's rows, not from bverEncLines, so amounts, titles and tails
    // differ from bverFromFile. BANCO still nets to 7000 on each side.
    const QStringList expected {
            QStringLiteral("000000011111010000000201") + QStringLiteral("0000000007000") + zeros13
                    + QStringLiteral("0000000005000") + QStringLiteral("0000000002000") + zeros13
                    + zeros13 + blanks(QStringLiteral("BANCO"), 148) + QStringLiteral("A6  SPF"),
            QStringLiteral("000000011111020000000201") + zeros13 + zeros13
                    + QStringLiteral("-000000001234") + zeros13 + zeros13
                    + QStringLiteral("0000000007000")
                    + blanks(QStringLiteral("CAIXA EM MOEDANACIONAL"), 148)
                    + QStringLiteral("A6  SPF"),
    };
    EXPECT_EQ(write<BverAntFile>(PadItem::BVER_ANT), PadFileText::file(december, expected));
}

// A line that cannot be read fails the file: none is written, the finding names the source
// file and the line (the third, after the header).
TEST_F(PreviousYearFilesTest, ABadLineFailsTheFile)
{
    // Copy of the first BVER line whose first 13-character amount, starting at index 24, holds a
    // comma instead of digits.
    QString bad = bverEncLines.at(0);
    bad.replace(24, 13, QStringLiteral("00000000040,0"));
    writeSource(run.previousYearFolder, QStringLiteral("BVER_ENC.TXT"),
                sourceFile({bverEncLines.at(1), bad}));
    EXPECT_FALSE(writtenFile<BverAntFile>(PadItem::BVER_ANT).onDisk);
    EXPECT_EQ(lastState(), PadFileState::Failed);
    // Exactly one finding: ANT_02, the path as id, then LINHA and the line number.
    EXPECT_EQ(findings, QStringList {QStringLiteral("ANT_02 ") + run.previousYearFolder
                                     + QStringLiteral("BVER_ENC.TXT LINHA: 3 Erro ao importar "
                                                      "arquivo.")});
}

// A source file whose header names another entity or another year fails the file: entity 2's
// BVER_ENC.TXT never becomes entity 1's BVER_ANT, nor does an empty file take its place.
TEST_F(PreviousYearFilesTest, ASourceOfAnotherEntityOrYearFailsTheFile)
{
    // Another CNPJ in the first 14 characters, with the rest of the header unchanged.
    const QString otherEntity = QStringLiteral("11222333000181") + previousHeader.mid(14);
    QString otherYear = previousHeader;
    // Same header with the four characters from index 18 changed from 2018 to 2017.
    otherYear.replace(18, 4, QStringLiteral("2017"));
    // REC_ANT reads the file layout, so recLine gets its 72 filler characters back.
    const QString receita = recLine.left(180) + QString(72, u'9') + recLine.mid(180);
    struct Source
    {
        PadItem item;
        QString fileName;
        QString line;
    };
    const Source sources[] = {
            {PadItem::BREC_ANT, QStringLiteral("BAL_REC.TXT"), brecFromTable.at(0)},
            {PadItem::REC_ANT, QStringLiteral("RECEITA.TXT"), receita},
            {PadItem::BVER_ANT, QStringLiteral("BVER_ENC.TXT"), bverEncLines.at(0)},
    };
    // Three sources by two headers give six cases. Each overwrites the previous case's file and
    // clears findings, and its trailer count of 1 matches, so only the header can fail it.
    for (const Source &source : sources) {
        for (const QString &header : {otherEntity, otherYear}) {
            // Labels any failure with the file name and header of the case.
            SCOPED_TRACE(source.fileName.toStdString() + ' ' + header.toStdString());
            writeSource(run.previousYearFolder, source.fileName,
                        (header + QStringLiteral("\r\n") + source.line
                         + QStringLiteral("\r\nFINALIZADOR0000000001"))
                                .toLatin1());
            findings.clear();
            WrittenPadFile written;
            // The writer type is a template argument, so the item is mapped to its class by hand.
            if (source.item == PadItem::BREC_ANT)
                written = writtenFile<BrecAntFile>(source.item);
            else if (source.item == PadItem::REC_ANT)
                written = writtenFile<RecAntFile>(source.item);
            else
                written = writtenFile<BverAntFile>(source.item);
            EXPECT_FALSE(written.onDisk);
            EXPECT_EQ(lastState(), PadFileState::Failed);
            ASSERT_EQ(findings.size(), 1);
            EXPECT_TRUE(findings.at(0).startsWith(QStringLiteral("ANT_06 ") + run.previousYearFolder
                                                  + source.fileName
                                                  + QStringLiteral(" Verifique o arquivo : ")))
                    << findings.at(0).toStdString();
        }
    }
}

TEST_F(PreviousYearFilesTest, AFailingTableReadFailsTheFile)
{
    run.previousYearFromWorkTables = true;
    // Dropping a column the routine reads makes its table query fail, and the finding then names
    // the routine.
    database->run(QStringLiteral("ALTER TABLE KOVAL_BVER_ANT DROP MOVCDEB"));
    EXPECT_FALSE(writtenFile<BverAntFile>(PadItem::BVER_ANT).onDisk);
    EXPECT_EQ(lastState(), PadFileState::Failed);
    // Guards the at(0) below.
    ASSERT_FALSE(findings.isEmpty());
    EXPECT_TRUE(findings.at(0).contains(QStringLiteral(
            "Ocorreu um problema no procedimento PROCEDURE GERA_BVER_ANT_TABELA.\r")));
}

// An empty amount in a work table is no zero: the file fails with the routine's message.
TEST_F(PreviousYearFilesTest, AnEmptyAmountInTheWorkTableFailsTheFile)
{
    run.previousYearFromWorkTables = true;
    const QString routine = QStringLiteral("ANT_02 %1 Ocorreu um problema no procedimento "
                                           "PROCEDURE %2.\rO campo %3 está vazio no registro de "
                                           "código 1112010000, unidade 0201.");
    // Empties one amount of owner 1's row 1112010000, the first line of brecFromTable.
    database->run(QStringLiteral("UPDATE KOVAL_BREC_ANT SET RECREALPERANT = NULL WHERE "
                                 "CODRECEITA = '1112010000' AND CODENTGRP = 1"));
    EXPECT_FALSE(writtenFile<BrecAntFile>(PadItem::BREC_ANT).onDisk);
    EXPECT_EQ(lastState(), PadFileState::Failed);
    // Here the id is the bare file name, not the folder path used by file-read findings, and %3
    // names the emptied column.
    EXPECT_EQ(findings, QStringList {routine.arg(QStringLiteral("BAL_REC.TXT"),
                                                 QStringLiteral("GERA_BREC_ANT_TABELA"),
                                                 QStringLiteral("RECREALPERANT"))});
    findings.clear();
    // Empties this amount in every REC_ANT row of owner 1.
    database->run(QStringLiteral("UPDATE KOVAL_REC_ANT SET RECREALNOVPERANT = NULL WHERE "
                                 "CODENTGRP = 1"));
    EXPECT_FALSE(writtenFile<RecAntFile>(PadItem::REC_ANT).onDisk);
    EXPECT_EQ(lastState(), PadFileState::Failed);
    EXPECT_EQ(findings, QStringList {routine.arg(QStringLiteral("RECEITA.TXT"),
                                                 QStringLiteral("GERA_REC_ANT_TABELA"),
                                                 QStringLiteral("RECREALNOVPERANT"))});
}

// Counts the owner's rows of TIPO E in KOVAL_BVER_ANT; returns -1 if the query gives no row, so a
// test comparing with a count reports a mismatch.
int ownerRows(FixtureDatabase &database, int owner)
{
    Query query(database.connection(),
                QStringLiteral("SELECT COUNT(*) FROM KOVAL_BVER_ANT WHERE TIPO = 'E' AND "
                               "CODENTGRP = %1")
                        .arg(owner));
    query.execute();
    return query.next() ? query.value(0).toInt() : -1;
}

// Calls the BVER_ANT import directly, outside any writer, and checks its result and the table rows
// it leaves.
class BverAntImportTest : public PreviousYearFilesTest
{
protected:
    PreviousYearResult import()
    {
        // Owner key {E, 1} matches the rows ownerRows counts; folder, CNPJ and year come from the
        // run, so the header is checked against the same values the writers use.
        return BverAntImport::BVER_ANT_IMPORTAR(
                database->connection(), {QStringLiteral("E"), 1},
                {run.previousYearFolder, run.entity.cnpj, run.year});
    }
};

TEST_F(BverAntImportTest, FileVariantEqualsImportThenTable)
{
    writeSource(run.previousYearFolder, QStringLiteral("BVER_ENC.TXT"), sourceFile(bverEncLines));
    // Written from the file while the switch is still off.
    const QByteArray fromFile = write<BverAntFile>(PadItem::BVER_ANT);
    const PreviousYearResult result = import();
    EXPECT_TRUE(result.ok) << result.message.toStdString();
    // Three rows for owner 1, one per line of bverFromFile, while owner 2's single row stays.
    EXPECT_EQ(ownerRows(*database, 1), 3);
    EXPECT_EQ(ownerRows(*database, 2), 1);
    run.previousYearFromWorkTables = true;
    // The table path must now write the same bytes the file path did.
    EXPECT_EQ(write<BverAntFile>(PadItem::BVER_ANT), fromFile);
}

TEST_F(BverAntImportTest, ARefusedHeaderKeepsTheOldRows)
{
    QByteArray source = sourceFile(bverEncLines);
    // Changes the CNPJ in the header's first 14 bytes; the import refuses the file and quotes that
    // CNPJ.
    source.replace(0, 14, "01612826000110");
    writeSource(run.previousYearFolder, QStringLiteral("BVER_ENC.TXT"), source);
    const PreviousYearResult result = import();
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.message.contains(QStringLiteral("CNPJ do arquivo : 01612826000110")));
    // Owner 1 keeps the fixture's two rows, so a refused file changes nothing.
    EXPECT_EQ(ownerRows(*database, 1), 2);
}

TEST_F(BverAntImportTest, AFileWithoutRecordsEmptiesTheOwnersRows)
{
    // A header and a trailer with count 0 are accepted and replace owner 1's rows with none; owner
    // 2 keeps its row.
    writeSource(run.previousYearFolder, QStringLiteral("BVER_ENC.TXT"), sourceFile({}));
    EXPECT_TRUE(import().ok);
    EXPECT_EQ(ownerRows(*database, 1), 0);
    EXPECT_EQ(ownerRows(*database, 2), 1);
}

TEST_F(BverAntImportTest, MissingFileAndBadLineFailAndKeepTheRows)
{
    // No BVER_ENC.TXT has been written yet, so the first import finds no file.
    PreviousYearResult result = import();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, QStringLiteral("Arquivo ") + run.previousYearFolder
                                      + QStringLiteral("BVER_ENC.TXT, não encontrado no caminho "
                                                       "especificado"));
    QString bad = bverEncLines.at(0);
    // Puts X at index 24, the first character of the first amount.
    bad.replace(24, 1, u'X');
    writeSource(run.previousYearFolder, QStringLiteral("BVER_ENC.TXT"),
                sourceFile({bverEncLines.at(1), bad}));
    result = import();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, QStringLiteral("Ocorreu erro na carga do arquivo : ")
                                      + run.previousYearFolder
                                      + QStringLiteral("BVER_ENC.TXT\rErro ao importar arquivo. "
                                                       "LINHA: 3"));
    // After both failures owner 1 still has its two rows.
    EXPECT_EQ(ownerRows(*database, 1), 2);
}

} // namespace
