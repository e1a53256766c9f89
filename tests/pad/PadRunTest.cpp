/*
 * Tests of the PAD run controller on a fixture database, driven through PadRunHarness. Each test
 * adjusts the harness's settings and item writers, then calls prepare(), which validates the
 * settings into `validated`. It then calls controller.GERA_PAD(validated) and checks what the
 * observer recorded (rows, errors, progress, error view), the texts the message sink received, the
 * files in the output folder and the database afterwards. The cases cover which items each entity
 * type and month runs, the ending messages, stops, court codes and lock dates, and disk and folder
 * failures. They also cover the folder's lock file, temporary files left by a killed run and
 * missing folders.
 */
#include "FakePadWriter.h"
#include "FileSizeLimit.h"
#include "PadRunHarness.h"
#include "RecordingMessageSink.h"
#include "TestEnvironment.h"
#include "googletest.h"

#include "pad/PadErrorLog.h"
#include "pad/PadFileItems.h"
#include "pad/PadFolderLock.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/text/InOutError.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLockFile>

#include <functional>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// Writers registered with WithRecords read every row of TABEMPRESA, so each file gets lines.
// WithoutRecords asks only for negative entity codes, so the files these tests run get no records
// from it.
const QString WithRecords = QStringLiteral("select EMPRESA, NOME from TABEMPRESA");
const QString WithoutRecords
        = QStringLiteral("select EMPRESA, NOME from TABEMPRESA where EMPRESA < 0");

// The list is taken by value, so the caller's list stays as it was. removeAll drops every copy of
// a name and keeps the rest in order. The order matters because callers compare the result with
// the observer's file names using EXPECT_EQ.
QStringList without(QStringList names, const QStringList &removed)
{
    for (const QString &name : removed)
        names.removeAll(name);
    return names;
}

// The files the condition test expects left out when the entity, or the group's type, is 2.
const QStringList TypeTwoSkips {QStringLiteral("BAL_REC.txt"), QStringLiteral("RECEITA.txt"),
                                QStringLiteral("CTA_OPER.txt"), QStringLiteral("BREC_ANT.TXT"),
                                QStringLiteral("REC_ANT.txt")};
// The files the condition test expects only in December (month 11, since months are counted from 0
// here).
const QStringList DecemberOnly {QStringLiteral("BVER_ENC.txt"), QStringLiteral("RD_EXTRA.txt")};

// Returns the first column of the first row as text, or an invalid QVariant when the query yields
// no row. Converting to text lets callers compare with QVariant(QString) whatever the column's
// type.
QVariant singleValue(Connection &connection, const QString &sql)
{
    Query query(connection, sql);
    query.execute();
    return query.next() ? query.value(0).toString() : QVariant();
}

class PadRunTest : public testing::Test
{
protected:
    // Validation's errors land in the observer's error list, which the failure message prints. On
    // success, the run value validation made is copied into validated, the value every test passes
    // to GERA_PAD.
    void prepare()
    {
        const PadValidation validation = run.validate();
        ASSERT_FALSE(validation.hasError()) << run.observer.errors.join(u'\n').toStdString();
        validated = *validation.run;
    }

    QStringList messageTexts() const { return sink.texts(); }

    // A fresh harness for each test: a new fixture database, folders, observer and controller.
    PadRunHarness run;
    PadRun validated;
    // Collects the messages the run ends with; messageTexts() returns their texts in order.
    RecordingMessageSink sink;
};

// One case of which items run: the mode, the entity or group code, the month counted from 0, and
// the file names expected to be skipped.
struct ConditionCase
{
    const char *name;
    GeraPadPor mode;
    QString code;
    int month;
    QStringList skipped;
};

class PadRunConditionTest : public PadRunTest, public testing::WithParamInterface<ConditionCase>
{ };

TEST_P(PadRunConditionTest, RunsTheItemsWhoseConditionHolds)
{
    const ConditionCase &test = GetParam();
    // Adds entity 3 of type 2 and group 2 holding entities 2 and 3. Together with the fixture's
    // entities, this gives the cases an entity and a group of type-two members.
    run.database.run(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES "
                                    "(3, 'FUNDO', 2);"
                                    "INSERT INTO TABEMPGRUPO (GRUPO) VALUES (2);"
                                    "INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (2, 2);"
                                    "INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (2, 3)"));
    run.settings.geraPadPor = test.mode;
    (test.mode == GeraPadPor::Entidade ? run.settings.edEmpresa : run.settings.edgrupo) = test.code;
    run.settings.mes = test.month;
    // The period uses month + 1, zero-padded. For month 11 this gives "01/12/2019" to
    // "28/12/2019"; for month 0 it gives "01/01/2019" to "28/01/2019".
    run.settings.edIni = QStringLiteral("01/%1/2019").arg(test.month + 1, 2, 10, QChar(u'0'));
    run.settings.edFim = QStringLiteral("28/%1/2019").arg(test.month + 1, 2, 10, QChar(u'0'));
    // No file gets records, so the run ends in "Nenhum Arquivo para Ser Exportado!". The observer
    // still lists each file that ran, which is what the condition is checked against.
    run.registerWriters(WithoutRecords);
    prepare();

    run.controller.GERA_PAD(validated);

    // Every item's file name in order, minus the skipped ones. An extra file or a missing one
    // fails the test.
    EXPECT_EQ(run.observer.fileNames(), without(PadFileItems::fileNames(), test.skipped));
    EXPECT_EQ(messageTexts(), QStringList {QStringLiteral("Nenhum Arquivo para Ser Exportado!")});
}

// With month 11, GroupWithAMemberOfTypeOne skips nothing. GroupOfTypeTwoMembers takes type 0, so
// in January only the December files are left out, not the type-two ones.
INSTANTIATE_TEST_SUITE_P(
        Conditions, PadRunConditionTest,
        testing::Values(ConditionCase {"EntityOfTypeOneInJanuary", GeraPadPor::Entidade,
                                       QStringLiteral("1"), 0, DecemberOnly},
                        ConditionCase {"EntityOfTypeTwoInJanuary", GeraPadPor::Entidade,
                                       QStringLiteral("2"), 0, TypeTwoSkips + DecemberOnly},
                        ConditionCase {"EntityOfTypeTwoInDecember", GeraPadPor::Entidade,
                                       QStringLiteral("2"), 11, TypeTwoSkips},
                        // A group takes type 1 from a member of type 1, type 0 otherwise.
                        ConditionCase {"GroupWithAMemberOfTypeOne",
                                       GeraPadPor::GrupoDeEntidade,
                                       QStringLiteral("1"),
                                       11,
                                       {}},
                        ConditionCase {"GroupOfTypeTwoMembers", GeraPadPor::GrupoDeEntidade,
                                       QStringLiteral("2"), 0, DecemberOnly}),
        [](const testing::TestParamInfo<ConditionCase> &info) { return info.param.name; });

// The writers see the run as validation made it: a group's code, mode and member filter.
TEST_F(PadRunTest, GroupModeReachesTheWritersThroughTheRunValue)
{
    run.settings.geraPadPor = GeraPadPor::GrupoDeEntidade;
    run.settings.edgrupo = QStringLiteral("1");
    std::optional<PadRunEntity> seen;
    // The EMPENHO writer writes nothing. It only copies the entity from the run value it is
    // handed, so the test sees what validation put there.
    run.controller.setItemRun(PadItem::EMPENHO, [&seen](const PadItemContext &context) {
        seen = context.run.entity;
        return false;
    });
    prepare();

    run.controller.GERA_PAD(validated);

    ASSERT_TRUE(seen.has_value());
    EXPECT_TRUE(seen->isGroup());
    EXPECT_EQ(seen->code, 1);
    EXPECT_EQ(seen->tipoEntidade(), QStringLiteral("G"));
    // A group run reaches its members by joining TABEMPREL, with the filter restricting them to
    // group 1.
    EXPECT_EQ(seen->join, QStringLiteral(" INNER JOIN TABEMPREL GRUPO_TABEMPRESA "
                                         "ON GRUPO_TABEMPRESA.EMPRESA = TABEMPRESA.EMPRESA "));
    EXPECT_EQ(seen->filter, QStringLiteral(" AND (GRUPO_TABEMPRESA.GRUPO = 1)"));
}

TEST_F(PadRunTest, DecemberFilesAloneInNovemberExportNothing)
{
    run.registerWriters(WithRecords);
    // Month 10 is November. With only the two December-only items checked, no item runs at all, so
    // no row is recorded.
    run.settings.mes = 10;
    run.settings.edIni = QStringLiteral("01/11/2019");
    run.settings.edFim = QStringLiteral("30/11/2019");
    run.settings.checkAll(false);
    run.settings.ckItens[int(PadItem::BVER_ENC)] = true;
    run.settings.ckItens[int(PadItem::RD_EXTRA)] = true;
    prepare();

    run.controller.GERA_PAD(validated);

    EXPECT_TRUE(run.observer.rows.isEmpty());
    EXPECT_EQ(messageTexts(), QStringList {QStringLiteral("Nenhum Arquivo para Ser Exportado!")});
}

TEST_F(PadRunTest, FilesWithRecordsEndInSuccessWithFilesAndDisplayReset)
{
    run.registerWriters(WithRecords);
    prepare();

    run.controller.GERA_PAD(validated);

    EXPECT_EQ(messageTexts(), QStringList {QStringLiteral("Arquivos Gerados Com Sucesso!")});
    EXPECT_EQ(sink.messages()[0].type, Message::Type::Information);
    // 27 file rows against a progress maximum of 29. After the run, the display is reset: files
    // done 0, an empty last title, not running, the error view hidden and no log shown.
    EXPECT_EQ(run.observer.rows.size(), 27);
    EXPECT_EQ(run.observer.filesDone, 0);
    EXPECT_EQ(run.observer.totalMaximum, 29);
    EXPECT_EQ(run.observer.titles.last(), QString());
    EXPECT_FALSE(run.observer.running);
    EXPECT_FALSE(run.observer.errorViewVisible);
    EXPECT_EQ(run.observer.errorLogShown, 0);
    // LEIAME.txt, like each finished file, ends with its FINALIZADOR trailer.
    EXPECT_TRUE(run.outputBytes(QStringLiteral("LEIAME.txt")).endsWith("FINALIZADOR0000000002"));
}

TEST_F(PadRunTest, AFindingEndsInTheErrorWarningAndShowsTheSavedLog)
{
    run.registerWriters(WithRecords);
    // The DECRETO writer reports one finding of five fields. That single finding turns the ending
    // into a warning and shows the error view and the log once.
    run.controller.setItemRun(PadItem::DECRETO, [](const PadItemContext &context) {
        context.findings({QStringLiteral("DEC_04"), QStringLiteral("Decreto"), QStringLiteral("1"),
                          QStringLiteral("erro"), QStringLiteral("solucao")});
        return false;
    });
    prepare();

    run.controller.GERA_PAD(validated);

    EXPECT_EQ(messageTexts(),
              QStringList {QStringLiteral("Arquivos Gerados Com Erro, Clique em Visualizar "
                                          "Erros para Conferir!")});
    EXPECT_EQ(sink.messages()[0].type, Message::Type::Warning);
    EXPECT_TRUE(run.observer.errorViewVisible);
    EXPECT_EQ(run.observer.errorLogShown, 1);
    ClientDataSet saved;
    // The findings are saved as XML in the program folder; reading the file back gives the one
    // finding.
    saved.LoadFromFile(run.programFolder + QStringLiteral("/LOG_ERROS_KOVAL.XML"));
    EXPECT_EQ(saved.RecordCount(), 1);
}

// The entity's CNPJ as stored (an SQL expression), and what every header starts with: the digits
// of the stored text, whatever else it holds. One that is not then 14 digits is a finding.
struct CnpjCase
{
    const char *name;
    const char *cgc;
    const char *written;
    const char *findingId;
};

class PadRunCnpjTest : public PadRunTest, public testing::WithParamInterface<CnpjCase>
{ };

TEST_P(PadRunCnpjTest, EveryHeaderStartsWithTheDigitsOfTheStoredCnpj)
{
    const CnpjCase &cnpj = GetParam();
    run.database.run(QStringLiteral("UPDATE TABEMPRESA SET CGC = %1 WHERE EMPRESA = 1")
                             .arg(QString::fromLatin1(cnpj.cgc)));
    run.registerWriters(WithRecords);
    prepare();

    run.controller.GERA_PAD(validated);

    // The CNPJ cases all expect the full run of 27 files, so a bad CNPJ never stops the run.
    ASSERT_EQ(run.observer.rows.size(), 27);
    for (const RecordingPadObserver::Row &row : run.observer.rows) {
        // Each file's bytes must start with the written CNPJ followed by "0101".
        EXPECT_TRUE(run.outputBytes(row.fileName).startsWith(QByteArray(cnpj.written) + "0101"))
                << row.fileName.toStdString();
    }
    const QString findingId = QString::fromUtf8(cnpj.findingId);
    // A finding is expected only for a CNPJ that is not 14 digits, and then exactly one, with SEQ
    // "CNPJ" and the case's ID.
    ASSERT_EQ(run.cdsXML_Erros.RecordCount(), findingId.isEmpty() ? 0 : 1);
    if (!findingId.isEmpty()) {
        EXPECT_EQ(run.cdsXML_Erros.FieldByName(u"SEQ").AsString().trimmed(), "CNPJ");
        EXPECT_EQ(run.cdsXML_Erros.FieldByName(u"ID").AsString().trimmed(), findingId);
        EXPECT_EQ(run.observer.errorLogShown, 1);
    }
}

// Tabs, punctuation and a CR LF inside the stored text are dropped, and the digits are kept.
// '87.612.826/0001-9' has 13 digits, 8761282600019, which are written left-padded as
// 08761282600019 and logged as a finding. NULL is written as 14 zeros, also with a finding.
INSTANTIATE_TEST_SUITE_P(
        StoredTexts, PadRunCnpjTest,
        testing::Values(CnpjCase {"Punctuated", "'87.612.826/0001-90'", "87612826000190", ""},
                        CnpjCase {"AfterATab", "ASCII_CHAR(9) || '87612826000190'",
                                  "87612826000190", ""},
                        CnpjCase {"SplitByALineBreak",
                                  "'87.612.826' || ASCII_CHAR(13) || ASCII_CHAR(10) || '000190'",
                                  "87612826000190", ""},
                        CnpjCase {"ThirteenDigits", "'87.612.826/0001-9'", "08761282600019",
                                  "ENTIDADE: PREFEITURA MUNICIPAL, CNPJ: 8761282600019"},
                        CnpjCase {"Empty", "NULL", "00000000000000",
                                  "ENTIDADE: PREFEITURA MUNICIPAL, CNPJ:"}),
        [](const testing::TestParamInfo<CnpjCase> &info) { return info.param.name; });

TEST_F(PadRunTest, StopAfterAFileEndsTheRunThere)
{
    run.registerWriters(WithRecords);
    prepare();
    // Asks to stop once two files are recorded. The run then ends after LIQUIDAC.txt, which is
    // still whole with its trailer.
    run.observer.onProcessEvents = [this] {
        if (run.observer.rows.size() == 2)
            run.observer.stopAsked = true;
    };
    bool closed = false;
    // The close callback is expected not to be called on a stop after a file.
    run.controller.setCloseDataSets([&closed] { closed = true; });

    run.controller.GERA_PAD(validated);

    EXPECT_EQ(run.observer.fileNames(),
              (QStringList {QStringLiteral("EMPENHO.txt"), QStringLiteral("LIQUIDAC.txt")}));
    EXPECT_TRUE(run.outputBytes(QStringLiteral("LIQUIDAC.txt")).endsWith("FINALIZADOR0000000002"));
    EXPECT_EQ(messageTexts(), QStringList {QStringLiteral("Operação Cancelada pelo Usuário!")});
    EXPECT_FALSE(closed);
    EXPECT_FALSE(run.observer.running);
}

TEST_F(PadRunTest, StopWhilePreparingCancelsBeforeAnyFile)
{
    run.registerWriters(WithRecords);
    prepare();
    // The stop is asked at the first event processing, before any file. The text differs from a
    // stop after a file ("Operação Cancelada!") and comes as an Error.
    run.observer.onProcessEvents = [this] {
        run.observer.stopAsked = true;
    };

    run.controller.GERA_PAD(validated);

    EXPECT_TRUE(run.observer.rows.isEmpty());
    EXPECT_EQ(messageTexts(), QStringList {QStringLiteral("Operação Cancelada!")});
    EXPECT_EQ(sink.messages()[0].type, Message::Type::Error);
}

TEST_F(PadRunTest, FillsCourtCodesAndRestoresTheLocks)
{
    // Sets entity 1's two lock dates and adds a deduction with no COD_TCE. The run must fill the
    // codes and still leave these dates as they were.
    run.database.run(QStringLiteral(
            "UPDATE TABEMPRESA SET TRAVA = '2019-03-31', TRAVADIARIO = '2019-02-28' "
            "WHERE EMPRESA = 1;"
            "INSERT INTO RECORC_DEDUCOES (CODRE) VALUES ('1112.01.0.0.00.00.00.00')"));
    prepare();

    run.controller.GERA_PAD(validated);

    Connection &db = run.database.connection();
    // Entity 2's court code is filled with its own code, as text.
    EXPECT_EQ(singleValue(db, QStringLiteral("select CODAUDESP from TABEMPRESA where EMPRESA = 2")),
              QVariant(QStringLiteral("2")));
    Query locks(db, QStringLiteral("select TRAVA, TRAVADIARIO from TABEMPRESA where EMPRESA = 1"));
    locks.execute();
    ASSERT_TRUE(locks.next());
    EXPECT_EQ(locks.value(0).toDate(), QDate(2019, 3, 31));
    EXPECT_EQ(locks.value(1).toDate(), QDate(2019, 2, 28));
    locks.close();
    // The deduction's court code is "9" followed by its CODRE: '1112.01.0.0.00.00.00.00' becomes
    // '91112.01.0.0.00.00.00.00'.
    EXPECT_EQ(singleValue(db, QStringLiteral("select COD_TCE from RECORC_DEDUCOES")),
              QVariant(QStringLiteral("91112.01.0.0.00.00.00.00")));
}

TEST_F(PadRunTest, AFailedCourtCodeUpdateEndsTheRunAsFailedWithTheLocksKept)
{
    // The check constraint rejects any court code of 100 or below, so filling entity 1's code
    // fails.
    run.database.run(
            QStringLiteral("UPDATE TABEMPRESA SET TRAVA = '2019-03-31', TRAVADIARIO = '2019-02-28' "
                           "WHERE EMPRESA = 1;"
                           "ALTER TABLE TABEMPRESA ADD CONSTRAINT CK_CODAUDESP "
                           "CHECK (CODAUDESP IS NULL OR CODAUDESP > 100)"));
    run.registerWriters(WithRecords);
    prepare();

    try {
        run.controller.GERA_PAD(validated);
        // FAIL ends the test only if GERA_PAD returned. The expected DatabaseError skips it and is
        // checked for its opening text.
        FAIL() << "the run succeeded";
    } catch (const DatabaseError &error) {
        EXPECT_TRUE(error.message().startsWith(
                QStringLiteral("Não foi possível preencher o código das entidades no Tribunal "
                               "(CODAUDESP).")))
                << error.message().toStdString();
    }

    Query locks(run.database.connection(),
                QStringLiteral("select TRAVA, TRAVADIARIO, CODAUDESP from TABEMPRESA "
                               "where EMPRESA = 1"));
    locks.execute();
    ASSERT_TRUE(locks.next());
    EXPECT_EQ(locks.value(0).toDate(), QDate(2019, 3, 31));
    EXPECT_EQ(locks.value(1).toDate(), QDate(2019, 2, 28));
    // After the failure, the locks still hold their dates and the code stays null. No ending
    // message and no row are recorded, yet the error log file exists.
    EXPECT_TRUE(locks.value(2).isNull());
    locks.close();
    EXPECT_TRUE(messageTexts().isEmpty());
    EXPECT_TRUE(run.observer.rows.isEmpty());
    EXPECT_FALSE(run.observer.running);
    EXPECT_TRUE(QFile::exists(run.programFolder + QStringLiteral("/LOG_ERROS_KOVAL.XML")));
}

// A file the disk refuses ends the run as failed: the reason in the error list, no success
// message, the file not written.
TEST_F(PadRunTest, AFileTheDiskRefusesEndsTheRunAsFailed)
{
    run.controller.setItemRun(PadItem::EMPENHO, [](const PadItemContext &context) {
        // The limit lasts while the EMPENHO writer runs. A writer with many rows goes past 64 KiB,
        // so the disk refuses the write.
        const FileSizeLimit limit(64 * 1024);
        FakePadWriter writer(FakePadWriter::manyRowsSql());
        return context.frame.write(PadFileItems::file(PadItem::EMPENHO), writer);
    });
    prepare();

    EXPECT_THROW(run.controller.GERA_PAD(validated), InOutError);

    EXPECT_TRUE(messageTexts().isEmpty());
    ASSERT_EQ(run.observer.errors.size(), 1);
    // The error names the full path, the output folder followed by EMPENHO.txt, then the reason
    // after a colon.
    EXPECT_TRUE(run.observer.errors[0].startsWith(QStringLiteral("Não foi possível gravar o "
                                                                 "arquivo ")
                                                  + validated.outputFolder
                                                  + QStringLiteral("EMPENHO.txt: ")));
    // Nothing is left under the final name when the write fails.
    EXPECT_FALSE(QFile::exists(run.outputFile(QStringLiteral("EMPENHO.txt"))));
    EXPECT_FALSE(run.observer.running);
}

// A second run into the folder of a run under way is refused before it writes anything; the
// first run writes all its files.
TEST_F(PadRunTest, ASecondRunIntoTheSameFolderIsRefused)
{
    run.registerWriters(WithRecords);
    prepare();
    // A second harness with its own database and observer is given the first run's validated
    // value, so both runs target the same output folder.
    PadRunHarness second;
    second.registerWriters(WithRecords);
    QString refusal;
    run.observer.onProcessEvents = [&] {
        // The second run is attempted only once, while the first has exactly one row recorded. A
        // refusal already captured stops any further attempt.
        if (run.observer.rows.size() != 1 || !refusal.isEmpty())
            return;
        try {
            second.controller.GERA_PAD(validated);
        } catch (const InOutError &error) {
            refusal = error.message();
        }
    };

    run.controller.GERA_PAD(validated);

    EXPECT_EQ(refusal, QStringLiteral("A pasta ") + validated.outputFolder
                               + QStringLiteral(" está sendo usada por outra geração de arquivos. "
                                                "Aguarde o término dela ou escolha outra pasta."));
    EXPECT_EQ(second.observer.errors, QStringList {refusal});
    EXPECT_TRUE(second.observer.rows.isEmpty());
    // The first run is not disturbed: all 27 files are written, LEIAME.txt is whole, and its lock
    // file is removed at the end.
    EXPECT_EQ(run.observer.rows.size(), 27);
    EXPECT_TRUE(run.outputBytes(QStringLiteral("LEIAME.txt")).endsWith("FINALIZADOR0000000002"));
    EXPECT_FALSE(QFile::exists(run.outputFile(PadFolderLock::fileName())));
}

// A folder that takes no lock file is refused with what is wrong with it, never as a folder in
// use by another run, and nothing is written.
struct UnwritableFolderCase
{
    const char *name;
    // Makes the run's folder unwritable; false when it cannot here (root ignores permissions).
    std::function<bool(PadRun &run, const QString &folder)> spoil;
    const char *reason;
};

class UnwritableFolderTest : public PadRunTest,
                             public testing::WithParamInterface<UnwritableFolderCase>
{
protected:
    void TearDown() override
    {
        // Gives the owner back read, write and execute on the folder, so a read-only folder does
        // not block its own cleanup.
        QFile::setPermissions(run.outputFolder,
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
};

TEST_P(UnwritableFolderTest, NamesTheFolderAndTheReason)
{
    run.registerWriters(WithRecords);
    prepare();
    // A spoil that cannot bind here skips the test rather than failing it.
    if (!GetParam().spoil(validated, run.outputFolder))
        GTEST_SKIP() << "permissions do not bind this user";

    EXPECT_THROW(run.controller.GERA_PAD(validated), InOutError);

    EXPECT_EQ(run.observer.errors,
              QStringList {QStringLiteral("Não foi possível gravar na pasta ")
                           + validated.outputFolder + QStringLiteral(": ")
                           + QString::fromUtf8(GetParam().reason)
                           + QStringLiteral(". Verifique a pasta ou escolha outra.")});
    EXPECT_TRUE(messageTexts().isEmpty());
    EXPECT_TRUE(run.observer.rows.isEmpty());
    // Hidden files are listed too, so a lock file left behind would fail this check.
    EXPECT_TRUE(QDir(run.outputFolder).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
        PadRun, UnwritableFolderTest,
        testing::Values(UnwritableFolderCase {"ReadOnly",
                                              [](PadRun &, const QString &folder) {
                                                  // Only read and execute are left for the owner.
                                                  // access() then tells whether the missing write
                                                  // right really binds this user.
                                                  QFile::setPermissions(folder,
                                                                        QFile::ReadOwner
                                                                                | QFile::ExeOwner);
                                                  return access(QFile::encodeName(folder), W_OK)
                                                         != 0;
                                              },
                                              "permissão negada"},
                        UnwritableFolderCase {"UnderAFile",
                                              [](PadRun &spoiled, const QString &) {
                                                  // Creates a plain file named ARQUIVO in a new folder
                                                  // and points the run's output folder below it. A
                                                  // path under a file is then reported as a folder
                                                  // that does not exist.
                                                  QFile file(TestEnvironment::newFolder()
                                                             + QStringLiteral("/ARQUIVO"));
                                                  spoiled.outputFolder = file.fileName() + u'/';
                                                  return file.open(QIODevice::WriteOnly);
                                              },
                                              "a pasta não existe"}),
        [](const testing::TestParamInfo<UnwritableFolderCase> &info) {
            return std::string(info.param.name);
        });

// A full disk: the lock file cannot be written, and the disk's refusal is the reason given.
TEST_F(PadRunTest, AFolderOnAFullDiskIsRefusedWithTheDisksReason)
{
    run.registerWriters(WithRecords);
    prepare();
    {
        // A limit of 0 bytes refuses even the lock file. The limit is scoped so that it ends
        // before the folder is listed.
        const FileSizeLimit full(0);
        EXPECT_THROW(run.controller.GERA_PAD(validated), InOutError);
    }
    EXPECT_EQ(run.observer.errors,
              QStringList {QStringLiteral("Não foi possível gravar na pasta ")
                           + validated.outputFolder
                           + QStringLiteral(": o arquivo excede o tamanho permitido. Verifique a "
                                            "pasta ou escolha outra.")});
    EXPECT_TRUE(QDir(run.outputFolder).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// A lock left by a process that died with it held does not block the next run.
TEST_F(PadRunTest, ALockLeftByADeadProcessIsTakenOver)
{
    const QString lockPath = run.outputFile(PadFolderLock::fileName());
    // The child takes the lock and leaves through _exit, which runs no destructors, so the lock
    // file stays behind with a dead process's ID. waitpid makes sure that process is gone before
    // the run.
    const pid_t child = fork();
    if (child == 0) {
        QLockFile lock(lockPath);
        _exit(lock.tryLock(0) ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(QFile::exists(lockPath));
    run.registerWriters(WithRecords);
    prepare();

    run.controller.GERA_PAD(validated);

    EXPECT_EQ(messageTexts(), QStringList {QStringLiteral("Arquivos Gerados Com Sucesso!")});
}

// A lock file that records no owner, as a crash while it was being made leaves it, or records
// nothing readable, is nobody's: the next run takes it over.
TEST_F(PadRunTest, AnEmptyOrUnreadableLockFileIsTakenOver)
{
    run.registerWriters(WithRecords);
    prepare();
    const QString success = QStringLiteral("Arquivos Gerados Com Sucesso!");
    QStringList said;
    // Two contents are tried: an empty lock file and three zero bytes.
    for (const QByteArray &content : {QByteArray(), QByteArray("\0\0\0", 3)}) {
        SCOPED_TRACE(content.size());
        QFile lock(run.outputFile(PadFolderLock::fileName()));
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        lock.write(content);
        lock.close();

        run.controller.GERA_PAD(validated);

        // The sink keeps messages across both runs, so the expected list grows by one success each
        // time.
        said << success;
        EXPECT_EQ(messageTexts(), said);
        // A lock taken over is removed once the run ends.
        EXPECT_FALSE(QFile::exists(lock.fileName()));
    }
}

// Whether the run of another workstation still goes on cannot be seen from here: the refusal
// names that workstation, its program, how long ago it began and the lock file to delete when
// that run is gone.
TEST_F(PadRunTest, ALockOfAnotherWorkstationIsNamedWithItsFile)
{
    QFile lock(run.outputFile(PadFolderLock::fileName()));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    // The lines are a process ID, a program and a workstation. Since that workstation is not this
    // one, the process cannot be checked here.
    lock.write("4242\nzobria\nESTACAO-CONTABIL-07\n");
    lock.close();
    ASSERT_TRUE(lock.open(QIODevice::ReadWrite));
    // The file's time is set 7530 seconds back (2×3600 + 5×60 + 30). The refusal says "2 horas e 5
    // minutos", without the 30 seconds.
    ASSERT_TRUE(lock.setFileTime(QDateTime::currentDateTime().addSecs(-(2 * 3600 + 5 * 60 + 30)),
                                 QFileDevice::FileModificationTime));
    lock.close();
    run.registerWriters(WithRecords);
    prepare();

    EXPECT_THROW(run.controller.GERA_PAD(validated), InOutError);

    const QString lockFile = validated.outputFolder + PadFolderLock::fileName();
    EXPECT_EQ(run.observer.errors,
              QStringList {QStringLiteral("A pasta ") + validated.outputFolder
                           + QStringLiteral(" está sendo usada por outra geração de arquivos: o "
                                            "programa zobria da estação ESTACAO-CONTABIL-07 a "
                                            "começou há 2 horas e 5 minutos (arquivo de trava ")
                           + lockFile
                           + QStringLiteral("). Aguarde o término dela ou escolha outra pasta. Se "
                                            "essa geração não está mais em andamento (a estação "
                                            "foi desligada ou o programa fechado no meio dela), "
                                            "apague o arquivo ")
                           + lockFile + QStringLiteral(" para liberar a pasta.")});
    EXPECT_TRUE(run.observer.rows.isEmpty());
    // The refusal leaves the other workstation's lock file in place.
    EXPECT_TRUE(lock.exists());
}

// A run killed between linking a finished file under its temporary name and renaming it over
// the final one leaves that temporary file: the next run in the folder removes it, and nothing
// that only looks like one.
TEST_F(PadRunTest, TheTemporaryFilesOfAKilledRunAreRemoved)
{
    // Only a run file's exact name followed by a six-letter suffix is removed. A five- or
    // seven-character suffix, one with a digit, a lowercase name, NOTAS.txt with the same suffix,
    // and a .bak copy must all stay.
    const QStringList leftovers {QStringLiteral("LEIAME.txt.tizGjs"),
                                 QStringLiteral("BVMOVANT.TXT.AbCdEf")};
    const QStringList others {
            QStringLiteral("LEIAME.txt.tizGj"),   QStringLiteral("LEIAME.txt.tizGj5"),
            QStringLiteral("LEIAME.txt.tizGjsX"), QStringLiteral("leiame.txt.tizGjs"),
            QStringLiteral("NOTAS.txt.tizGjs"),   QStringLiteral("LEIAME.txt.bak")};
    for (const QString &name : leftovers + others) {
        QFile file(run.outputFile(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
    }
    run.registerWriters(WithRecords);
    prepare();

    run.controller.GERA_PAD(validated);

    for (const QString &name : leftovers)
        EXPECT_FALSE(QFile::exists(run.outputFile(name))) << name.toStdString();
    for (const QString &name : others)
        EXPECT_TRUE(QFile::exists(run.outputFile(name))) << name.toStdString();
}

// A missing folder given as the output folder and as the previous year's is said missing once.
TEST_F(PadRunTest, AMissingFolderGivenForBothIsSaidOnce)
{
    const QString missing = run.outputFolder + QStringLiteral("/ausente");
    // The same missing folder is given as the output folder and as the previous year's folder.
    run.settings.edCaminho = missing + u'/';
    run.settings.edCaminhoAnt = missing + u'/';

    EXPECT_TRUE(run.validate().hasError());

    const QString said = QStringLiteral("Diretório ") + missing
                         + QStringLiteral(" não encontrado ou inacessível!");
    // The message appears once both in the sink and in the observer's errors, though it applies to
    // two fields.
    EXPECT_EQ(messageTexts(), QStringList {said});
    EXPECT_EQ(run.observer.errors, QStringList {said});
}

} // namespace
