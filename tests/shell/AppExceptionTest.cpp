/*
 * Checks the application's error handling in two layers. The AppExceptionMessages tables turn an
 * error text into a reply: an optional message box with text, caption and type, plus a reconnect
 * flag. These tables run row by row as parameterized suites against ReplyCase expectations. The
 * fixture then installs the global handler and passes exceptions to handleUncaughtException, which
 * picks a table by the exception's type, records boxes in the fixture's sink, reopens a lost or
 * damaged connection to the year database named in the ini file, and returns true when the program
 * is to end.
 */
#include "DatabaseFileDamage.h"
#include "StartFixture.h"

#include "shell/AppException.h"
#include "shell/AppExceptionMessages.h"
#include "shell/Tdm.h"

#include "platform/dataset/DataSetError.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/text/ConversionError.h"

#include "controls/TEvXPStyle.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QStyleFactory>

#include <stdexcept>

namespace {

// These are the pieces of the structure-error texts. The table rows join them with \r, and every
// reply must match exactly, including the trailing space of adviceF.
const QString adviceA = QStringLiteral("Atualize a estrutura dos arquivos!!!");
const QString adviceB = QStringLiteral("Como: \"Ravesco\"- Menu \"Utilitarios\"-\"Atualização da "
                                       "Base de Dados\" !!!");
const QString adviceC = QStringLiteral("Caso a atualização não resolver o problema, atualize a "
                                       "\"Definição das tabelas\"-\"QUIMEL\" pelo \"ATUALIZADOR "
                                       "AUTOMÁTICO\" ou pela internet no site.");
const QString adviceD = QStringLiteral("Entre no \"Ravesco\"- Menu \"Utilitarios\"-\"Correção da "
                                       "Base de Dados\" - \"Correção da Estrutura\"!!!");
const QString adviceE = QStringLiteral("Caso a atualização não resolver o problema, atualize a "
                                       "\"Definição das tabelas\" pela internet no site.");
const QString adviceF = QStringLiteral("Caso a atualização não resolver o problema, atualize a "
                                       "\"Definição das tabelas\"-\"QUIMEL\" pelo atualizador "
                                       "automático ou pela internet no site. ");
const QString adviceG = QStringLiteral("Caso a atualização não resolver o problema, atualize a "
                                       "\"Definição das tabelas\"-\"QUIMEL\" através do módulo "
                                       "\"atualizador automático via internet\" ou pelo site.");
const QString structure = QStringLiteral("ERRO DE ESTRUTURA");
const QString attention = QStringLiteral("Atenção");
const QString lostConnection = QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!");

// One row of a message table: the error text fed in and the expected reply. The defaults describe
// an information box captioned attention that asks for no reconnection.
struct ReplyCase
{
    const char *name;
    QString message;
    QString text; // empty: no box
    QString caption = attention;
    Message::Type type = Message::Type::Information;
    bool reconnect = false;
};

// The reconnect flag is checked before anything else, so it is compared even when no box is
// expected. ASSERT_TRUE returns only from this helper, so the calling test goes on after marking
// the failure.
void expectReply(const AppExceptionMessages::Reply &reply, const ReplyCase &c)
{
    EXPECT_EQ(reply.reconnect, c.reconnect);
    if (c.text.isEmpty()) {
        EXPECT_FALSE(reply.message.has_value());
        return;
    }
    ASSERT_TRUE(reply.message.has_value());
    EXPECT_EQ(reply.message->text, c.text);
    EXPECT_EQ(reply.message->shownCaption(), c.caption);
    EXPECT_EQ(reply.message->type, c.type);
}

// Each case's name becomes the suffix of its test name; googletest needs these to be unique and
// made of letters, digits and underscores, which every name here is.
std::string caseName(const testing::TestParamInfo<ReplyCase> &info)
{
    return info.param.name;
}

class DataSetErrorTable : public testing::TestWithParam<ReplyCase>
{ };

TEST_P(DataSetErrorTable, AnswersWithTheFirstMatchingRow)
{
    // The field name comes from between the quotes (SIAPC, VALOR, NOME) and the dataset from
    // before the colon. OutOfRange turns PercConsumo into its description, while QTDE prints as
    // given, with % added after the value and the upper bound in both. An empty message gives no
    // box, while an unmatched one is shown as it came.
    expectReply(AppExceptionMessages::dataSetError(GetParam().message), GetParam());
}

// Rows that differ in one detail pin the matching order: exactly "Key violation" gives a warning,
// while "Key violation on table X" falls to a later row that appends the original text.
INSTANTIATE_TEST_SUITE_P(
        Rows, DataSetErrorTable,
        testing::Values(
                ReplyCase {"FieldNotFound", "cdsParam: Field 'SIAPC' not found",
                           "O Campo \"SIAPC\" não foi encontrado na tabela cdsParam!! \r" + adviceA
                                   + "\r" + adviceB + "\r\r" + adviceC,
                           structure},
                ReplyCase {"FieldTypeChanged", "Field 'VALOR' is not of the expected type",
                           "O Tipo do Campo \"VALOR\" foi modificado !!  \r" + adviceA + "\r"
                                   + adviceD + "\r\r" + adviceE,
                           structure},
                ReplyCase {"KeyViolationExactly", "Key violation",
                           "Não foi possível inserir este Registro. Violação de Chave!!", attention,
                           Message::Type::Warning},
                ReplyCase {"MasterHasDetail", "Master has detail records. Cannot delete or modify.",
                           "Não é possivel deletar este registro.\rEstá sendo utilizado em "
                           "outro(s) cadastro(s).\r\rVerifique e tente novamente..."},
                ReplyCase {"InvalidDate", "'31/02/2019' is not a valid date",
                           "Data inválida, favor redigitá-la."},
                // The quoted field name of the platform's message.
                ReplyCase {"MustHaveAValue", "Field 'NOME' must have a value",
                           "O Campo 'NOME' deve ser preenchido!!"},
                ReplyCase {"RecordLocked", "Record locked by another user",
                           "Acesso ao registro foi negado.\r\rO mesmo esta em uso por outro "
                           "usuário.\r\rVerifique, ou tente mais tarde."},
                ReplyCase {"RecordChanged",
                           "cdsCadastro: Record not found or changed by another user",
                           "Este registro foi alterado por outro usuário depois de lido nesta "
                           "tela.\r\rNada desta gravação foi salvo. Feche e abra o cadastro de "
                           "novo para ver o registro como está e refaça a alteração."},
                ReplyCase {"RecordDeleted", "Record/Key deleted",
                           "Este registro foi excluído por outro usuário!!"},
                ReplyCase {"FieldValueRequired", "Field value required. Field: CODIGO",
                           "O Campo CODIGO deve ser preenchido!!"},
                ReplyCase {"ClosedDataSet", "Cannot perform this operation on a closed dataset",
                           "Um Arquivo utilizado por esta janela não está Aberto!!"},
                ReplyCase {"NoPrinter", "There is no default printer currently selected",
                           "ATENÇÃO! Não existe impressora instala ou definida como padrão."},
                ReplyCase {"TableDoesNotExist", "Table does not exist. File: PARAM.DB",
                           "O Arquivo não existe. -> PARAM.DB"},
                ReplyCase {"NotEditing", "cdsAux: Dataset not in edit or insert mode",
                           "O Arquivo não está em modo edição ou inserção!!"},
                ReplyCase {"FocusDisabled", "Cannot focus a disabled or invisible window",
                           "Não é possível focar uma janela invisível ou inexistente!!"},
                ReplyCase {"EmptyDataSet", "Cannot perform this operation on an empty dataset",
                           "Operação inválida em uma tabela vazia!!"},
                ReplyCase {"CircularLinks", "Circular datalinks are not allowed",
                           "Ocorreu um Circular Datalink!!"},
                ReplyCase {"InvalidFloat", "'1,2,3' is not a valid floating point value",
                           "Número inválido favor redigitá-lo!"},
                ReplyCase {"KeyViolationOnTable", "Key violation on table X",
                           "Violação de chave primária! Código já existe! Verifique! \rKey "
                           "violation on table X"},
                ReplyCase {"InvalidInput", "Invalid input value.  Use escape key to abandon",
                           "Conteúdo do campo informado Inválido!! Após [Ok], Pressione [Esc] para "
                           "retornar o conteúdo anterior"},
                ReplyCase {"OutOfRange",
                           "150 is not a valid value for field 'PercConsumo'. The allowed range "
                           "is 0 to 100",
                           "O Valor Informado de: <150%> é Inválido!!  O Valor do Campo  "
                           "<Percentual de Consumo>  deve estar entre  <0>  e  <100%>"},
                ReplyCase {"OutOfRangeOtherField",
                           "-1 is not a valid value for field 'QTDE'. The allowed range is 1 to 9",
                           "O Valor Informado de: <-1%> é Inválido!!  O Valor do Campo  <QTDE>  "
                           "deve estar entre  <1>  e  <9%>"},
                ReplyCase {"ConnectionLost", "unable to complete network request to host \"srv\"",
                           lostConnection + "unable to complete network request to host \"srv\"",
                           attention, Message::Type::Information, true},
                ReplyCase {"AnyOther", "Missing data provider or data packet",
                           "Missing data provider or data packet"},
                ReplyCase {"Empty", "", ""}),
        caseName);

class OtherErrorTable : public testing::TestWithParam<ReplyCase>
{ };

TEST_P(OtherErrorTable, AnswersWithTheFirstMatchingRow)
{
    // Unlike the data-set table, an unmatched or empty message still gets a box, prefixed with the
    // generic error label. The connection row also matches the capitalized "Unable".
    expectReply(AppExceptionMessages::otherError(GetParam().message), GetParam());
}

// Counting from 1 and stopping at the next line break: "Table unknown\n" is 14 characters, so the
// first case yields KOVAL_X. In "Dynamic SQL Error", the 15th character begins "ror".
INSTANTIATE_TEST_SUITE_P(
        Rows, OtherErrorTable,
        testing::Values(ReplyCase {"TableUnknownAtTheStart", "Table unknown\nKOVAL_X\nAt line 1",
                                   "A Tabela \"KOVAL_X\" não foi encontrada no banco de dados !! \r"
                                           + adviceA + "\r" + adviceB + "\r\r" + adviceF,
                                   structure},
                        // A longer prefix: the name is whatever stands from position 15 on.
                        ReplyCase {"TableUnknownAfterAPrefix", "Dynamic SQL Error\n-Table unknown",
                                   "A Tabela \"ror\" não foi encontrada no banco de dados !! \r"
                                           + adviceA + "\r" + adviceB + "\r\r" + adviceF,
                                   structure},
                        ReplyCase {"ColumnUnknown", "Column unknown\nA.NOME2\nAt line 1",
                                   "O Campo \"A.NOME2\" não foi encontrado na tabela !! \r"
                                           + adviceA + "\r" + adviceB + "\r\r" + adviceG,
                                   structure},
                        ReplyCase {"ConnectionLost", "Unable to complete network request to host",
                                   lostConnection + "Unable to complete network request to host",
                                   attention, Message::Type::Information, true},
                        ReplyCase {"AnyOther", "lock conflict on no wait transaction",
                                   "O seguinte erro ocorreu...\rErro: lock conflict on no wait "
                                   "transaction"},
                        ReplyCase {"Empty", "", "O seguinte erro ocorreu...\rErro: "}),
        caseName);

TEST(ConversionErrorReply, NamesTheInvalidText)
{
    // Name and message are empty, so the caption and type keep their defaults; the reply appends
    // the engine's text straight after the fixed advice.
    expectReply(AppExceptionMessages::conversionError("'abc' is not a valid integer value"),
                {"", "",
                 "Data ou Número Inválido.\r Verifique se os dados digitados estão dentro "
                 "da faixa permitida! O seguinte Erro Ocorreu:'abc' is not a valid "
                 "integer value"});
}

class AppExceptionTest : public StartFixture
{
protected:
    void SetUp() override
    {
        // The base fixture's setup runs first, since it provides the sink, installation and dm
        // used by these tests; only then is the handler installed.
        StartFixture::SetUp();
        AtivaAppException();
    }

    void handle(const std::exception_ptr &exception)
    {
        // The handler returns false whenever the program goes on; only the no-database test
        // expects true.
        EXPECT_FALSE(handleUncaughtException(nullptr, exception));
    }

    QString onlyCaption() const
    {
        // Reports the message count instead of a caption whenever there isn't exactly one message,
        // so an extra or missing box shows up in the failure text.
        return sink->messages().size() == 1
                       ? sink->messages().front().shownCaption()
                       : QStringLiteral("%1 messages").arg(sink->messages().size());
    }
};

TEST_F(AppExceptionTest, InstallsOneHandler)
{
    TfrmAppException *installed = frmAppException;
    // A second activation must keep the same frmAppException rather than create another.
    AtivaAppException();
    EXPECT_EQ(frmAppException, installed);
    EXPECT_EQ(installed->objectName(), QStringLiteral("frmAppException"));
}

TEST_F(AppExceptionTest, SortsExceptionsByKind)
{
    // The same text reaches different tables by exception type. DataSetError's key violation is a
    // warning, while a std::runtime_error with that text gets only the generic label. A thrown int
    // carries no text and gets the label with nothing after it.
    handle(std::make_exception_ptr(DataSetError(QStringLiteral("Key violation"))));
    handle(std::make_exception_ptr(ConversionError(QStringLiteral("'x' is not a valid date"))));
    handle(std::make_exception_ptr(DatabaseError(QStringLiteral("Table unknown\nX"))));
    handle(std::make_exception_ptr(std::runtime_error("Key violation")));
    handle(std::make_exception_ptr(42));
    ASSERT_EQ(sink->messages().size(), 5);
    EXPECT_EQ(sink->messages().at(0).type, Message::Type::Warning);
    EXPECT_TRUE(sink->messages().at(1).text.startsWith(u"Data ou Número Inválido."));
    EXPECT_EQ(sink->messages().at(2).shownCaption(), structure);
    EXPECT_EQ(sink->messages().at(3).text, QStringLiteral("O seguinte erro ocorreu...\rErro: Key "
                                                          "violation"));
    EXPECT_EQ(sink->messages().at(4).text, QStringLiteral("O seguinte erro ocorreu...\rErro: "));
}

TEST_F(AppExceptionTest, BeforeInstallationShowsTheErrorsOwnText)
{
    // With the installed handler form deleted, the error is shown with its own raw text in an
    // error box.
    delete frmAppException;
    handle(std::make_exception_ptr(std::runtime_error("falhou")));
    ASSERT_EQ(sink->messages().size(), 1);
    EXPECT_EQ(sink->messages().front().text, QStringLiteral("falhou"));
    EXPECT_EQ(sink->messages().front().shownCaption(), QStringLiteral("ZOBRIA"));
    EXPECT_EQ(sink->messages().front().type, Message::Type::Error);
}

TEST_F(AppExceptionTest, ALostConnectionReopensTheCurrentYearConnection)
{
    // Both year databases exist, so the reconnection can find whichever one the ini year, set
    // after the first open, names.
    installation->createYearDatabase(QStringLiteral("2019"));
    installation->createYearDatabase(QStringLiteral("2020"));
    dm->Conexao.open();
    // The reconnection runs the before-connect handler again, which reads the year again.
    installation->setIniValue(QStringLiteral("ano"), QStringLiteral("2020"));
    handle(std::make_exception_ptr(
            DatabaseError(QStringLiteral("Unable to complete network request to host"))));
    EXPECT_EQ(onlyCaption(), attention);
    EXPECT_TRUE(dm->Conexao.isConnected());
    // The path names the 2020 database, the year written to the ini after the first open.
    EXPECT_TRUE(dm->Conexao.parameters().database.endsWith(u"/VESKA2020.FDB"));
}

// The engine tells a connection lost in the middle of a statement in other words; it is
// opened again all the same, and told in Portuguese: the network, not the file, what the
// operation left stored, and the engine's text alone after its label.
TEST_F(AppExceptionTest, AConnectionLostInOtherWordsIsReopenedToo)
{
    installation->createYearDatabase(QStringLiteral("2019"));
    installation->createYearDatabase(QStringLiteral("2020"));
    dm->Conexao.open();
    installation->setIniValue(QStringLiteral("ano"), QStringLiteral("2020"));
    // Besides its English text, the error carries an SQL code and a list of engine status codes.
    // The reply keeps that text only after its database-message label.
    handle(std::make_exception_ptr(DatabaseError(
            QStringLiteral("Error reading data from the connection."), -902, {335544726})));
    ASSERT_EQ(sink->messages().size(), 1);
    EXPECT_EQ(sink->messages().front().text,
              QStringLiteral("A conexão com o servidor de banco de dados foi perdida: verifique "
                             "a rede e se o servidor está ligado (o arquivo da base não é a "
                             "causa).\rA operação em andamento não foi concluída e nada dela foi "
                             "gravado; o que já estava gravado antes dela continua no banco de "
                             "dados.\r\rMensagem do banco de dados: Error reading data from the "
                             "connection."));
    EXPECT_TRUE(dm->Conexao.parameters().database.endsWith(u"/VESKA2020.FDB"));
    EXPECT_TRUE(dm->Conexao.isConnected());
}

// A row of the year database fails the engine's consistency check: the user is told that the
// database is damaged before the engine's text, and the connection the engine gave up is opened
// again, so that the next action reads the intact tables instead of meeting "can't continue
// after bugcheck".
TEST_F(AppExceptionTest, AConsistencyCheckIsToldAsDamageAndTheConnectionIsOpenedAgain)
{
    const QString database = installation->createYearDatabase(QStringLiteral("2019"),
                                                              {QStringLiteral("basic.sql")});
    {
        // The damage helper lives only in this block, so it is finished with the file before the
        // query runs.
        DatabaseFileDamage file(database);
        file.scrambleRows(file.dataPagesOf(QStringLiteral("TABEMPRESA")));
        ASSERT_TRUE(file.save());
    }
    Query entities(dm->Conexao, QStringLiteral("select * from TABEMPRESA"));
    // The failure may come at execute or at any fetch, so both are inside the try; reaching FAIL
    // means every damaged row was read without an error.
    try {
        entities.execute();
        while (entities.next()) { }
        FAIL() << "the damaged rows were read";
    } catch (const DatabaseError &) {
        // std::current_exception passes on the DatabaseError exactly as caught, so the handler
        // sees the engine's own error.
        handle(std::current_exception());
    }

    ASSERT_EQ(sink->messages().size(), 1);
    const QString text = sink->messages().front().text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("O seguinte erro ocorreu...\rErro: A Base de Dados "
                                               "está danificada: há páginas do arquivo com "
                                               "conteúdo inválido.")))
            << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\nMensagem do banco de dados: internal Firebird "
                                             "consistency check")))
            << text.toStdString();
    // After the handler runs, the same connection reads CADCLI, an undamaged table, and finds
    // MEXER '2019' of the database created above.
    EXPECT_TRUE(dm->Conexao.isConnected());
    Query client(dm->Conexao, QStringLiteral("select MEXER from CADCLI"));
    client.execute();
    ASSERT_TRUE(client.next());
    EXPECT_EQ(client.value(0).toString(), QStringLiteral("2019"));
}

TEST_F(AppExceptionTest, AReconnectionThatFindsNoDatabaseEndsTheProgram)
{
    installation->createYearDatabase(QStringLiteral("2019"));
    dm->Conexao.open();
    // Only a 2019 database exists, so reopening for 2021 finds none. The handler returns true to
    // end the program after two boxes, the second captioned as a database error, and leaves the
    // connection closed.
    installation->setIniValue(QStringLiteral("ano"), QStringLiteral("2021"));
    EXPECT_TRUE(handleUncaughtException(
            nullptr, std::make_exception_ptr(DatabaseError(
                             QStringLiteral("Unable to complete network request to host")))));
    ASSERT_EQ(sink->messages().size(), 2);
    EXPECT_EQ(sink->messages().at(1).shownCaption(), QStringLiteral("Erro na Base de Dados"));
    EXPECT_FALSE(dm->Conexao.isConnected());
}

// The flat look paints buttons without taking part in their events: an exception thrown by a
// button's slot reaches the global handler instead of passing as success.
TEST_F(AppExceptionTest, AnExceptionInAFlatButtonsSlotReachesTheHandler)
{
    // The flat style is installed before the button is shown. A space press and release make
    // QPushButton emit clicked, which runs the throwing slot inside the event dispatch.
    TEvXPStyle::install();
    QPushButton button(QStringLiteral("Gerar"));
    QObject::connect(&button, &QPushButton::clicked, [] { throw std::runtime_error("falhou"); });
    button.show();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(&button, &press);
    QApplication::sendEvent(&button, &release);
    // Fusion replaces the flat style as the application style before the checks run.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // Exactly one box carrying the generic label, so the slot's exception was handled once and not
    // lost.
    ASSERT_EQ(sink->messages().size(), 1);
    EXPECT_EQ(sink->messages().front().text,
              QStringLiteral("O seguinte erro ocorreu...\rErro: falhou"));
}

} // namespace
