#include "FakePadWriter.h"
#include "PadRunHarness.h"
#include "RecordingMessageSink.h"
#include "googletest.h"

#include "pad/PadErrorLog.h"
#include "pad/PadFileItems.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"

#include <QFile>

namespace {

const QString WithRecords = QStringLiteral("select EMPRESA, NOME from TABEMPRESA");
const QString WithoutRecords
        = QStringLiteral("select EMPRESA, NOME from TABEMPRESA where EMPRESA < 0");

QStringList allFileNames()
{
    QStringList names;
    for (const PadItemInfo &info : PadFileItems::all()) {
        for (const PadItemFile &file : info.files)
            names.append(file.fileName);
    }
    return names;
}

QStringList without(QStringList names, const QStringList &removed)
{
    for (const QString &name : removed)
        names.removeAll(name);
    return names;
}

const QStringList TypeTwoSkips {QStringLiteral("BAL_REC.txt"), QStringLiteral("RECEITA.txt"),
                                QStringLiteral("CTA_OPER.txt"), QStringLiteral("BREC_ANT.TXT"),
                                QStringLiteral("REC_ANT.txt")};
const QStringList DecemberOnly {QStringLiteral("BVER_ENC.txt"), QStringLiteral("RD_EXTRA.txt")};

QVariant singleValue(Connection &connection, const QString &sql)
{
    Query query(connection, sql);
    query.execute();
    return query.next() ? query.value(0).toString() : QVariant();
}

class PadRunTest : public testing::Test
{
protected:
    void prepare()
    {
        ASSERT_FALSE(run.controller.TEM_ERRO()) << run.observer.errors.join(u'\n').toStdString();
    }

    QStringList messageTexts() const
    {
        QStringList texts;
        for (const Message &message : sink.messages())
            texts.append(message.text);
        return texts;
    }

    PadRunHarness run;
    RecordingMessageSink sink;
};

struct ConditionCase
{
    const char *name;
    GeraPadPor mode;
    QString code;
    int month;
    int expectedType;
    QStringList skipped;
};

class PadRunConditionTest : public PadRunTest, public testing::WithParamInterface<ConditionCase>
{ };

TEST_P(PadRunConditionTest, RunsTheItemsWhoseConditionHolds)
{
    const ConditionCase &test = GetParam();
    run.database.run(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES "
                                    "(3, 'FUNDO', 2);"
                                    "INSERT INTO TABEMPGRUPO (GRUPO) VALUES (2);"
                                    "INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (2, 2);"
                                    "INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (2, 3)"));
    run.settings.geraPadPor = test.mode;
    (test.mode == GeraPadPor::Entidade ? run.settings.edEmpresa : run.settings.edgrupo) = test.code;
    run.settings.mes = test.month;
    run.settings.edIni = QStringLiteral("01/%1/2019").arg(test.month + 1, 2, 10, QChar(u'0'));
    run.settings.edFim = QStringLiteral("28/%1/2019").arg(test.month + 1, 2, 10, QChar(u'0'));
    run.registerWriters(WithoutRecords);
    prepare();

    run.controller.GERA_PAD();

    EXPECT_EQ(run.state.TIPO_ENTIDADE, test.expectedType);
    EXPECT_EQ(run.observer.fileNames(), without(allFileNames(), test.skipped));
    EXPECT_EQ(messageTexts(), QStringList {QStringLiteral("Nenhum Arquivo para Ser Exportado!")});
}

INSTANTIATE_TEST_SUITE_P(
        Conditions, PadRunConditionTest,
        testing::Values(ConditionCase {"EntityOfTypeOneInJanuary", GeraPadPor::Entidade,
                                       QStringLiteral("1"), 0, 1, DecemberOnly},
                        ConditionCase {"EntityOfTypeTwoInJanuary", GeraPadPor::Entidade,
                                       QStringLiteral("2"), 0, 2, TypeTwoSkips + DecemberOnly},
                        ConditionCase {"EntityOfTypeTwoInDecember", GeraPadPor::Entidade,
                                       QStringLiteral("2"), 11, 2, TypeTwoSkips},
                        // A group takes type 1 from a member of type 1, type 0 otherwise.
                        ConditionCase {"GroupWithAMemberOfTypeOne",
                                       GeraPadPor::GrupoDeEntidade,
                                       QStringLiteral("1"),
                                       11,
                                       1,
                                       {}},
                        ConditionCase {"GroupOfTypeTwoMembers", GeraPadPor::GrupoDeEntidade,
                                       QStringLiteral("2"), 0, 0, DecemberOnly}),
        [](const testing::TestParamInfo<ConditionCase> &info) { return info.param.name; });

TEST_F(PadRunTest, DecemberFilesAloneInNovemberExportNothing)
{
    run.registerWriters(WithRecords);
    run.settings.mes = 10;
    run.settings.edIni = QStringLiteral("01/11/2019");
    run.settings.edFim = QStringLiteral("30/11/2019");
    run.settings.checkAll(false);
    run.settings.ckItens[int(PadItem::BVER_ENC)] = true;
    run.settings.ckItens[int(PadItem::RD_EXTRA)] = true;
    prepare();

    run.controller.GERA_PAD();

    EXPECT_TRUE(run.observer.rows.isEmpty());
    EXPECT_EQ(messageTexts(), QStringList {QStringLiteral("Nenhum Arquivo para Ser Exportado!")});
}

TEST_F(PadRunTest, FilesWithRecordsEndInSuccessWithFilesAndDisplayReset)
{
    run.registerWriters(WithRecords);
    prepare();

    run.controller.GERA_PAD();

    EXPECT_EQ(messageTexts(), QStringList {QStringLiteral("Arquivos Gerados Com Sucesso!")});
    EXPECT_EQ(sink.messages()[0].type, Message::Type::Information);
    EXPECT_EQ(run.observer.rows.size(), 27);
    EXPECT_EQ(run.observer.filesDone, 0);
    EXPECT_EQ(run.observer.totalMaximum, 29);
    EXPECT_EQ(run.observer.titles.last(), QString());
    EXPECT_FALSE(run.observer.running);
    EXPECT_FALSE(run.observer.errorViewVisible);
    EXPECT_EQ(run.observer.errorLogShown, 0);
    EXPECT_EQ(run.state.zeros, QStringLiteral("000000"));
    EXPECT_EQ(run.state.CaminhoTXTAnt, run.previousYearFolder + u'/');
    EXPECT_TRUE(run.outputBytes(QStringLiteral("LEIAME.txt")).endsWith("FINALIZADOR0000000002"));
}

TEST_F(PadRunTest, AFindingEndsInTheErrorWarningAndShowsTheSavedLog)
{
    run.registerWriters(WithRecords);
    run.controller.setItemRun(PadItem::DECRETO, [this] {
        PadErrorLog::GravaErroXML(run.cdsXML_Erros, QStringLiteral("DEC_04"),
                                  QStringLiteral("Decreto"), QStringLiteral("1"),
                                  QStringLiteral("erro"), QStringLiteral("solucao"));
        run.state.TemErroXML = true;
    });
    prepare();

    run.controller.GERA_PAD();

    EXPECT_EQ(messageTexts(),
              QStringList {QStringLiteral("Arquivos Gerados Com Erro, Clique em Visualizar "
                                          "Erros para Conferir!")});
    EXPECT_EQ(sink.messages()[0].type, Message::Type::Warning);
    EXPECT_TRUE(run.observer.errorViewVisible);
    EXPECT_EQ(run.observer.errorLogShown, 1);
    ClientDataSet saved;
    saved.LoadFromFile(run.programFolder + QStringLiteral("/LOG_ERROS_KOVAL.XML"));
    EXPECT_EQ(saved.RecordCount(), 1);
}

TEST_F(PadRunTest, StopAfterAFileEndsTheRunThere)
{
    run.registerWriters(WithRecords);
    prepare();
    run.observer.onProcessEvents = [this] {
        if (run.observer.rows.size() == 2)
            run.state.Parar = true;
    };
    bool closed = false;
    run.controller.setCloseDataSets([&closed] { closed = true; });

    run.controller.GERA_PAD();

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
    run.observer.onProcessEvents = [this] {
        run.state.Parar = true;
    };

    run.controller.GERA_PAD();

    EXPECT_TRUE(run.observer.rows.isEmpty());
    EXPECT_EQ(messageTexts(), QStringList {QStringLiteral("Operação Cancelada!")});
    EXPECT_EQ(sink.messages()[0].type, Message::Type::Error);
}

TEST_F(PadRunTest, FillsCourtCodesAndRestoresTheLocks)
{
    run.database.run(QStringLiteral(
            "UPDATE TABEMPRESA SET TRAVA = '2019-03-31', TRAVADIARIO = '2019-02-28' "
            "WHERE EMPRESA = 1;"
            "INSERT INTO RECORC_DEDUCOES (CODRE) VALUES ('1112.01.0.0.00.00.00.00')"));
    prepare();

    run.controller.GERA_PAD();

    Connection &db = run.database.connection();
    EXPECT_EQ(singleValue(db, QStringLiteral("select CODAUDESP from TABEMPRESA where EMPRESA = 2")),
              QVariant(QStringLiteral("2")));
    Query locks(db, QStringLiteral("select TRAVA, TRAVADIARIO from TABEMPRESA where EMPRESA = 1"));
    locks.execute();
    ASSERT_TRUE(locks.next());
    EXPECT_EQ(locks.value(0).toDate(), QDate(2019, 3, 31));
    EXPECT_EQ(locks.value(1).toDate(), QDate(2019, 2, 28));
    locks.close();
    EXPECT_EQ(singleValue(db, QStringLiteral("select COD_TCE from RECORC_DEDUCOES")),
              QVariant(QStringLiteral("91112.01.0.0.00.00.00.00")));
}

TEST_F(PadRunTest, AFailedCourtCodeUpdateEndsTheRunAsFailedWithTheLocksKept)
{
    run.database.run(
            QStringLiteral("UPDATE TABEMPRESA SET TRAVA = '2019-03-31', TRAVADIARIO = '2019-02-28' "
                           "WHERE EMPRESA = 1;"
                           "ALTER TABLE TABEMPRESA ADD CONSTRAINT CK_CODAUDESP "
                           "CHECK (CODAUDESP IS NULL OR CODAUDESP > 100)"));
    run.registerWriters(WithRecords);
    prepare();

    try {
        run.controller.GERA_PAD();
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
    EXPECT_TRUE(locks.value(2).isNull());
    locks.close();
    EXPECT_TRUE(messageTexts().isEmpty());
    EXPECT_TRUE(run.observer.rows.isEmpty());
    EXPECT_FALSE(run.observer.running);
    EXPECT_TRUE(QFile::exists(run.programFolder + QStringLiteral("/LOG_ERROS_KOVAL.XML")));
}

} // namespace
