/*
 * Runs the LicitaCon export controller through LicitaconRunHarness, which supplies run settings,
 * an output folder, an observer and fake writers, and checks the exact bytes of the text files. It
 * also checks the rows, titles and counters the observer records, the one closing message,
 * stopping after a file and a statement that fails. Further suites cover LicitaconDocuments, which
 * saves documents under a cleaned name and reports those it cannot keep, the SQL forms of two
 * value codes against a fixture database, and adding a writer through LicitaconWriters::add.
 */
#include "LicitaconRunHarness.h"
#include "RecordingMessageSink.h"
#include "TestEnvironment.h"
#include "googletest.h"

#include "licitacon/LicitaconDocuments.h"
#include "licitacon/LicitaconLine.h"
#include "licitacon/LicitaconValues.h"
#include "licitacon/LicitaconWriters.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/db/RowCursor.h"
#include "platform/text/InOutError.h"
#include "platform/text/Windows1252.h"

#include <QDir>
#include <QFile>

namespace {

// Header line every output file starts with; the record count and CRLF follow it. The controller
// writes the count as records plus one for the header line itself, so no records give "1" and
// three records give "4".
const QByteArray header = "87612826000190|01/01/2019|31/07/2019|05/08/2019|PREFEITURA MUNICIPAL|";

class LicitaconRunTest : public testing::Test
{
protected:
    // Texts of every message shown during the test, in order; used where only the wording matters,
    // not the message type.
    QStringList messageTexts() const { return sink.texts(); }

    // Fresh harness per test, so registered writers, observer rows and output files do not carry
    // over between tests.
    LicitaconRunHarness run;
    RecordingMessageSink sink;
};

TEST_F(LicitaconRunTest, FileWithoutRecordsIsTheHeaderAlone)
{
    // "where 1 = 0" returns no rows, so the file gets the header line alone.
    run.registerFake(LicitaconFile::MEMBROCONS,
                     QStringLiteral("select NUMLIC from CADLIC where 1 = 0"));
    const auto outcome = run.controller.writeFiles(run.runValue, {LicitaconFile::MEMBROCONS});

    EXPECT_EQ(run.outputBytes(QStringLiteral("MEMBROCONS.txt")), header + "1\r\n");
    ASSERT_EQ(run.observer.rows.size(), 1);
    EXPECT_EQ(run.observer.rows[0].fileName, QStringLiteral("MEMBROCONS.txt"));
    // A file with nothing to write is still reported to the observer, in the NoRecords state and
    // without details.
    EXPECT_EQ(run.observer.rows[0].state, ExportFileState::NoRecords);
    EXPECT_FALSE(run.observer.rows[0].hasDetails);
    EXPECT_EQ(run.observer.titles.value(1), QStringLiteral("1.2. MEMBROCONS "));
    // exported stays false because no file written in this run had a record.
    EXPECT_FALSE(outcome.exported);
}

TEST_F(LicitaconRunTest, ThreeRecordsGiveFourLinesInWindows1252)
{
    // The last column is empty, so each record line ends with its separator.
    run.registerFake(LicitaconFile::LICITACAO,
                     QStringLiteral("select NUMPRO, DISCR, cast(null as varchar(1)) from CADLIC "
                                    "where NUMLIC in (10, 20, 30) order by NUMLIC"));
    const auto outcome = run.controller.writeFiles(run.runValue, {LicitaconFile::LICITACAO});

    // Lines carry NUMPRO (12, 3, 30), not NUMLIC, in NUMLIC order 10, 20, 30. The accented letter
    // is one byte in Windows-1252, not two as in UTF-8, which shows the encoding used.
    const QByteArray expected = header + "4\r\n" + "12|MATERIAL DE EXPEDIENTE|\r\n"
                                + "3|REFORMA DO PLEN\xC1RIO|\r\n" + "30|MEDICAMENTOS|\r\n";
    EXPECT_EQ(run.outputBytes(QStringLiteral("LICITACAO.txt")), expected);
    ASSERT_EQ(run.observer.rows.size(), 1);
    EXPECT_EQ(run.observer.rows[0].state, ExportFileState::Written);
    EXPECT_EQ(run.observer.rows[0].status.lines, 4);
    // The status date is the header's last date field, not the day of the run.
    EXPECT_EQ(run.observer.rows[0].status.date, QDate(2019, 8, 5));
    EXPECT_EQ(run.observer.rows[0].status.path,
              run.outputFolder + QStringLiteral("/LICITACAO.txt"));
    EXPECT_TRUE(outcome.exported);
}

TEST_F(LicitaconRunTest, FolderTextWithABackslashWritesIntoTheFolder)
{
    // A trailing backslash on the folder text must still resolve to the same folder, not to a file
    // name ending in a backslash.
    run.runValue.outputFolder = run.outputFolder + u'\\';
    run.registerFake(LicitaconFile::PESSOAS, QStringLiteral("select 'A' from RDB$DATABASE"));
    run.controller.writeFiles(run.runValue, {LicitaconFile::PESSOAS});

    EXPECT_EQ(run.outputBytes(QStringLiteral("PESSOAS.txt")), header + "2\r\nA\r\n");
}

TEST_F(LicitaconRunTest, KeepsOneFindingPerFileAndKeyWhateverItsCase)
{
    // As the outcome cases below show, a row whose text is ERRO yields a finding. Here "ERRO A"
    // and "erro a" match without regard to case, so PESSOAS gives two findings and COMISSAO one
    // more, because the same key in another file counts again: three in all.
    run.registerFake(LicitaconFile::PESSOAS,
                     QStringLiteral("select 'ERRO A' from RDB$DATABASE union all "
                                    "select 'erro a' from RDB$DATABASE union all "
                                    "select 'ERRO B' from RDB$DATABASE"));
    run.registerFake(LicitaconFile::COMISSAO, QStringLiteral("select 'ERRO A' from RDB$DATABASE"));
    run.controller.writeFiles(run.runValue, {LicitaconFile::PESSOAS, LicitaconFile::COMISSAO});

    // Every record is written all the same.
    EXPECT_EQ(run.outputBytes(QStringLiteral("PESSOAS.txt")),
              header + "4\r\nERRO A\r\nerro a\r\nERRO B\r\n");
    EXPECT_EQ(run.cdsXML_Erros.RecordCount(), 3);
    EXPECT_EQ(run.observer.errorsLogged, 3);
    ASSERT_EQ(run.observer.rows.size(), 2);
    // A file with findings is still written, but it is marked Incorrect, and the closing message
    // points to the error view.
    EXPECT_EQ(run.observer.rows[0].state, ExportFileState::Incorrect);
    EXPECT_EQ(run.observer.rows[1].state, ExportFileState::Incorrect);
    EXPECT_EQ(messageTexts(), QStringList {QStringLiteral(
                                      "Arquivos Gerados Com Erro, Clique em Visualizar Erros para "
                                      "Conferir!")});
    EXPECT_TRUE(run.observer.errorViewVisible);
}

TEST_F(LicitaconRunTest, StopAfterAFileLeavesLaterFilesAsTheyWereAndMarksNothing)
{
    QFile older(run.outputFile(QStringLiteral("LOTE.txt")));
    ASSERT_TRUE(older.open(QIODevice::WriteOnly));
    older.write("anterior\r\n");
    older.close();
    // Writers for tenders and contracts let GERA_LICITACON reach LICITACAO, LOTE and CONTRATO, in
    // that order, as the expectations below show.
    run.registerTenderAndContractWriters();
    run.registerFake(LicitaconFile::LOTE, QStringLiteral("select 'X' from RDB$DATABASE"));
    // The observer polls this while processing events. Asking to stop once one file is done lets
    // LICITACAO finish, while LOTE and CONTRATO are never started.
    run.observer.onProcessEvents = [this] {
        run.observer.stopAsked = run.observer.filesDone == 1;
    };

    const auto outcome = run.controller.GERA_LICITACON(run.runValue);

    EXPECT_TRUE(outcome.stopped);
    EXPECT_TRUE(QFile::exists(run.outputFile(QStringLiteral("LICITACAO.txt"))));
    // The old LOTE.txt content survives, so a stopped run leaves files it did not reach untouched.
    EXPECT_EQ(run.outputBytes(QStringLiteral("LOTE.txt")), QByteArray("anterior\r\n"));
    EXPECT_FALSE(QFile::exists(run.outputFile(QStringLiteral("CONTRATO.txt"))));
    // "- -" means tender 10 was not marked as sent, because a stopped run marks nothing.
    EXPECT_EQ(run.tenderMark(10), QStringLiteral("- -"));
    EXPECT_EQ(messageTexts(), QStringList {QStringLiteral("Operação Cancelada pelo Usuário!")});
    EXPECT_FALSE(run.observer.running);
}

// One outcome of a whole GERA_LICITACON run with only ALTERACAO registered: its statement, the
// closing message, the message type, and whether the error view must be visible.
struct OutcomeCase
{
    const char *name;
    const char *sql;
    const char *message;
    Message::Type type;
    bool errorViewVisible;
};

class LicitaconOutcomeTest : public testing::TestWithParam<OutcomeCase>
{ };

TEST_P(LicitaconOutcomeTest, EndsWithOneMessage)
{
    // Own harness and sink, since a parameterised test cannot use the LicitaconRunTest fixture.
    LicitaconRunHarness run;
    RecordingMessageSink sink;
    run.registerFake(LicitaconFile::ALTERACAO, QString::fromUtf8(GetParam().sql));
    run.controller.GERA_LICITACON(run.runValue);

    ASSERT_EQ(sink.messages().size(), 1);
    EXPECT_EQ(sink.messages()[0].text, QString::fromUtf8(GetParam().message));
    EXPECT_EQ(sink.messages()[0].type, GetParam().type);
    EXPECT_EQ(run.observer.errorViewVisible, GetParam().errorViewVisible);
    // Only the registered file is counted as done, yet the overall bar's maximum stays 22
    // whichever outcome the run has.
    EXPECT_EQ(run.observer.filesDone, 1);
    EXPECT_EQ(run.observer.totalMaximum, 22);
}

// One test per outcome: no rows gives the warning that there is nothing to export, a plain row
// gives success, and an ERRO row gives the warning that opens the error view.
INSTANTIATE_TEST_SUITE_P(
        LicitaconRun, LicitaconOutcomeTest,
        testing::Values(OutcomeCase {"Nothing", "select 'A' from RDB$DATABASE where 1 = 0",
                                     "Nenhum Arquivo para Ser Exportado!", Message::Type::Warning,
                                     false},
                        OutcomeCase {"Written", "select 'A' from RDB$DATABASE",
                                     "Arquivos Gerados Com Sucesso!", Message::Type::Information,
                                     false},
                        OutcomeCase {"Findings", "select 'ERRO' from RDB$DATABASE",
                                     "Arquivos Gerados Com Erro, Clique em Visualizar Erros para "
                                     "Conferir!",
                                     Message::Type::Warning, true}),
        [](const testing::TestParamInfo<OutcomeCase> &info) { return info.param.name; });

TEST_F(LicitaconRunTest, AFailingStatementEndsTheRunWithoutAMessage)
{
    // PESSOAS fails in the engine before ALTERACAO is reached, so the DatabaseError leaves the run
    // with no message of its own and no ALTERACAO file.
    run.registerFake(LicitaconFile::PESSOAS, QStringLiteral("select NO_SUCH_COLUMN from CADLIC"));
    run.registerFake(LicitaconFile::ALTERACAO, QStringLiteral("select 'A' from RDB$DATABASE"));

    EXPECT_THROW(run.controller.GERA_LICITACON(run.runValue), DatabaseError);
    EXPECT_TRUE(sink.messages().isEmpty());
    EXPECT_FALSE(QFile::exists(run.outputFile(QStringLiteral("ALTERACAO.txt"))));
    // running is reset even though the run ended by an exception.
    EXPECT_FALSE(run.observer.running);
}

} // namespace

namespace {

class LicitaconDocumentsTest : public testing::Test
{
protected:
    QString folder = TestEnvironment::newFolder();
    QList<ExportFinding> findings;
    // Collects every finding LicitaconDocuments reports, for the tests to inspect.
    ExportFindingSink sink = [this](const ExportFinding &finding) {
        findings.append(finding);
    };
    // Declared after folder and sink because members are initialised in declaration order and the
    // documents need both.
    LicitaconDocuments documents {folder + u'/', sink};
};

TEST_F(LicitaconDocumentsTest, SavesTheDocumentByteForByteUnderItsCleanedName)
{
    // Size given explicitly because the bytes contain a NUL: the ten bytes of "%PDF-1.4\r\n" plus
    // 0x00 and 0xFF make 12.
    const QByteArray content("%PDF-1.4\r\n\x00\xFF", 12);
    // The slash is dropped from "../Comissao_…", which gives "..Comissao_7_12-20191.pdf". The file
    // therefore lands inside the folder, and save returns that cleaned name.
    EXPECT_EQ(documents.save(QStringLiteral("COMISSAO"), QStringLiteral("COMISSÃO: 7"),
                             QStringLiteral("../Comissao_7_12-20191.pdf"), content),
              QStringLiteral("..Comissao_7_12-20191.pdf"));

    QFile saved(folder + QStringLiteral("/..Comissao_7_12-20191.pdf"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), content);
    EXPECT_TRUE(findings.isEmpty());
}

TEST_F(LicitaconDocumentsTest, AnEmptyNameSavesNothingAndIsAFinding)
{
    // A name of only "/" cleans to nothing: save returns an empty string, writes no file and
    // reports a DOC01 finding carrying the type and id it was given.
    EXPECT_EQ(documents.save(QStringLiteral("DOCUMENTO_LIC"), QStringLiteral("EVENTO: 3"),
                             QStringLiteral("/"), QByteArray("x")),
              QString());

    EXPECT_TRUE(QDir(folder).isEmpty());
    ASSERT_EQ(findings.size(), 1);
    EXPECT_EQ(findings[0].code, QStringLiteral("DOC01"));
    EXPECT_EQ(findings[0].type, QStringLiteral("DOCUMENTO_LIC"));
    EXPECT_EQ(findings[0].id, QStringLiteral("EVENTO: 3"));
    EXPECT_EQ(findings[0].error, QStringLiteral("Documento não salvo: nome do arquivo vazio."));
}

// The output folder went away (a share that was disconnected) after the documents were saved:
// they are not on the disk, and the run learns it instead of reporting them as written.
TEST_F(LicitaconDocumentsTest, DocumentsThatCannotReachTheDiskFailTheRun)
{
    documents.save(QStringLiteral("COMISSAO"), QStringLiteral("COMISSÃO: 7"),
                   QStringLiteral("Comissao_7.pdf"), QByteArray("%PDF-1.4"));
    // The folder vanishes after the save, so only makeDurable can find out that the document never
    // reached the disk.
    ASSERT_TRUE(QDir(folder).removeRecursively());

    try {
        documents.makeDurable();
        // Reached only if makeDurable returned normally.
        FAIL() << "documents that were not made durable were accepted";
    } catch (const InOutError &error) {
        // The message names the folder with its trailing slash and the reason.
        EXPECT_EQ(error.message(),
                  QStringLiteral("Não foi possível gravar os documentos na pasta %1/: a pasta "
                                 "não existe.")
                          .arg(folder));
    }
}

} // namespace

namespace {

// The statements' forms of the shared codes give what the value rules give.
TEST(LicitaconSqlCodes, ModalityAndDocumentTypeInTheStatements)
{
    // Database built from the basic and LicitaCon fixture scripts.
    FixtureDatabase database({QStringLiteral("basic.sql"), QStringLiteral("licitacon.sql")});
    // modalityCodeSql gives an SQL expression over the column it is given; it is selected for each
    // CADLIC row in NUMLIC order.
    Query modalities(database.connection(),
                     QStringLiteral("select ") + LicitaconValues::modalityCodeSql("a.ESPECIETCE")
                             + QStringLiteral(" from CADLIC a order by a.NUMLIC"));
    modalities.execute();
    QStringList codes;
    while (modalities.next())
        codes.append(modalities.value(0).toString());
    // Four fixture tenders give four codes; the first and last share one.
    EXPECT_EQ(codes, QStringList({"PRE", "CNC", "PRD", "PRE"}));

    // documentTypeSql takes the table alias and yields J for supplier 101 and F for 102.
    Query types(database.connection(),
                QStringLiteral("select ") + LicitaconValues::documentTypeSql("d")
                        + QStringLiteral(" from DESFOR d where d.CODIF in (101, 102) "
                                         "order by d.CODIF"));
    types.execute();
    QStringList documentTypes;
    while (types.next())
        documentTypes.append(types.value(0).toString());
    EXPECT_EQ(documentTypes, QStringList({"J", "F"}));
}

} // namespace

namespace {

// A writer made from its file's context, as the file writers are.
class ContextWriter final : public LicitaconFileWriter
{
public:
    // Reads the entity code once, at construction, from the run settings in the context.
    explicit ContextWriter(const LicitaconFileContext &context)
        : m_entity(context.run.entity.code)
    { }

    NamedStatement statement() override
    {
        // The entity code goes in as the :EMPRESA parameter rather than into the SQL text.
        return {QStringLiteral("select NOME from TABEMPRESA where EMPRESA = :EMPRESA"),
                {{QStringLiteral("EMPRESA"), m_entity}}};
    }
    // The base rows and the written rows are the same query.
    NamedStatement baseRows() override { return statement(); }
    void prepare(const RowCursor &) override { }
    void format(const RowCursor &row, QString &line) override
    {
        // Separators go between fields, so the name followed by an empty field gives "PREFEITURA
        // MUNICIPAL|".
        LicitaconLine(line).text(row.text(0)).empty();
    }

private:
    int m_entity;
};

TEST(LicitaconWriters, AWriterIsAddedInOneLine)
{
    LicitaconRunHarness run;
    // add builds a ContextWriter from each file's context and registers it for RESPONSAVEL_CON.
    LicitaconWriters::add<ContextWriter>(run.controller, LicitaconFile::RESPONSAVEL_CON);
    run.controller.writeFiles(run.runValue, {LicitaconFile::RESPONSAVEL_CON});

    // Entity 1's name is the only record, so the count is 2.
    EXPECT_EQ(run.outputBytes(QStringLiteral("RESPONSAVEL_CON.txt")),
              header + "2\r\nPREFEITURA MUNICIPAL|\r\n");
}

} // namespace
