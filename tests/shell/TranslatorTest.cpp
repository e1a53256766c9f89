/*
 * Checks how InterpretaErroBanco turns raw database error texts into message boxes, one
 * parameterised case at a time. Each TranslatorCase gives an engine text, the boxes the fixture's
 * sink must hold afterwards and in what order, whether the call must end the program by throwing
 * ProgramTermination, and optional statements to run on a fresh 2019 database first. The helpers
 * below build expected boxes in the same "letter caption|text" form that boxes() renders from the
 * sink, so cases name their expectations instead of spelling out whole texts. The test body
 * compares the complete list, so an extra, missing or reordered box fails the case.
 */
#include "StartFixture.h"

#include "shell/ProgramTermination.h"
#include "shell/TrataErros.h"

namespace {

const QString CR = QStringLiteral("\r");

// "E Erro|text": the icon's letter (Error, Warning, Information), the caption and the text.
QStringList boxes(const QList<Message> &messages)
{
    QStringList result;
    for (const Message &message : messages) {
        // Only Error and Warning get their own letter; any other type, Information included,
        // renders as 'I'.
        const char icon = message.type == Message::Type::Error     ? 'E'
                          : message.type == Message::Type::Warning ? 'W'
                                                                   : 'I';
        // The caption is taken from shownCaption(), so the comparison is against what the box
        // would display. The text follows the '|' unchanged, with its carriage returns kept.
        result.append(QString(QLatin1Char(icon)) + u' ' + message.shownCaption() + u'|'
                      + message.text);
    }
    return result;
}

QString error(const QString &text)
{
    // Every Error box in these cases is captioned "Erro", so the specific helpers below all wrap
    // their text in this one.
    return QStringLiteral("E Erro|") + text;
}

QString foreignKey(const QString &extract)
{
    // The extract is what the translator cut out of the engine text, and it starts with a newline.
    // For the text `violation of FOREIGN KEY constraint "FK_X" on table T` it is "\nFK_X\"", which
    // runs from the marker through the closing quote. Without a quote the extract runs to the end
    // of the text.
    return error(QStringLiteral("Atenção!!! \r\rExistem Registros que dependem do Registro que "
                                "você está tentando alterar ou excluir...\rA Operação será "
                                "cancelada.\r\r Erro de chave estrangeira:")
                 + extract);
}

QString duplicateKey(const QString &upper)
{
    // The argument is the whole message upper-cased, as the translator shows it. For example,
    // "fk_a and pk_b" is expected as "FK_A AND PK_B".
    return error(QStringLiteral("Atenção!!! \r\rViolação de Chave Primária! Registro já "
                                "Existe...\r\rA Operação será cancelada.\r")
                 + upper);
}

QString catchAll(const QString &message)
{
    // The fallback box: a fixed heading line followed by the full text, used whenever no specific
    // test matched.
    return error(QStringLiteral("Ocorreram Problemas...\r") + message);
}

// The one account of a lost connection: the network as the cause, what was stored, and the
// engine's text alone after the label.
QString connectionLost(const QString &engineText)
{
    // The engine text is added after the label unchanged, including any "\n-..." continuation
    // lines the engine sent.
    return error(QStringLiteral("A conexão com o servidor de banco de dados foi perdida: "
                                "verifique a rede e se o servidor está ligado (o arquivo da base "
                                "não é a causa).\rA operação em andamento não foi concluída e "
                                "nada dela foi gravado; o que já estava gravado antes dela "
                                "continua no banco de dados.\r\rMensagem do banco de dados: ")
                 + engineText);
}

QString deadlock(const QString &message)
{
    // Unlike the other helpers this is a Warning box captioned "Atenção", announcing that the
    // program will be finished; the case using it also expects ProgramTermination.
    return QStringLiteral("W Atenção|Ocorreram Problemas e o sistema será finalizado!\r\rTente "
                          "novamente! Se persistir o problema entre em contato com seu "
                          "representante ou suporte técnico, informando o problema abaixo.\r\r"
                          "Descrição do problema: \r")
           + message;
}

// A unique-key violation on a detail table; which box it gets depends on a setting read from the
// database, so the three cases using it differ only in their database.
const QString detailKey = QStringLiteral("violation of UNQ1_DESCON_DETALHE on "
                                         "TB_RECEIT_DESCON_DETALHE (X_DESCSUB, Y_SUBORD)");
// The embedded "\n" separate the engine's lines; the expected box repeats the whole text verbatim
// after engineLabel.
const QString damagedRead = QStringLiteral("I/O error during \"read\" operation for file "
                                           "\"/dados/2019.FDB\"\nError while trying to read from "
                                           "file\nSuccess");
// Begins with a newline, unlike connectionLost, which puts the same label after "\r\r".
const QString engineLabel = QStringLiteral("\nMensagem do banco de dados: ");
// One explanation shared by several different engine texts: the encrypted-page, consistency-check,
// bugcheck, wrong-page-type and checksum cases all expect it.
const QString damagedPages = QStringLiteral(
        "A Base de Dados está danificada: há páginas do arquivo com conteúdo inválido. Restaure a "
        "última cópia de segurança da base ou peça ao suporte técnico que a corrija.");
// Expected only for the unsupported on-disk structure text, which gets this explanation instead of
// damagedPages.
const QString otherVersion = QStringLiteral(
        "A Base de Dados foi gravada com a estrutura de outra versão do Firebird, que esta versão "
        "não abre, ou o arquivo está danificado. Converta a base para a versão em uso (cópia de "
        "segurança e restauração) ou restaure a última cópia de segurança.");
const QString encryptedPage = QStringLiteral("Missing crypt plugin, but page appears encrypted");
const QString wrongRecordLength = QStringLiteral("internal Firebird consistency check (wrong "
                                                 "record length (183), file: vio.cpp line: 1466)");
const QString afterBugcheck
        = QStringLiteral("internal Firebird consistency check (can't continue after bugcheck)");
const QString wrongPageType = QStringLiteral("page 120 is of wrong type (expected 5, found 0)");
const QString pageChecksum = QStringLiteral("checksum error on database page 77");
const QString otherStructure = QStringLiteral("unsupported on-disk structure for file "
                                              "/dados/2019.FDB; found 11.0, support 12.2");
// Its box names who locked the database and why only when the database's lock columns are filled;
// without a database it falls through to catchAll.
const QString blocked = QStringLiteral("Operação não permitida, banco de dados bloqueado!");

// name becomes the test's suffix through the generator lambda at the end of the instantiation, so
// it must be unique and a valid gtest identifier.
struct TranslatorCase
{
    const char *name;
    QString message;
    QStringList expected;
    // When true the call must throw ProgramTermination instead of returning true.
    bool ends = false;
    // Statements run on the current-year database before the call; none: no database at all.
    const char *database = nullptr;
};

class TranslatorTest : public StartFixture, public testing::WithParamInterface<TranslatorCase>
{ };

TEST_P(TranslatorTest, ShowsTheMessageOfEveryMatchingTest)
{
    const TranslatorCase &c = GetParam();
    // A null database skips creating one. A non-null database creates the "2019" year database
    // from basic.sql, and *c.database then decides whether any extra statements are run on it.
    if (c.database) {
        const QString path = installation->createYearDatabase(QStringLiteral("2019"),
                                                              {QStringLiteral("basic.sql")});
        if (*c.database)
            installation->run(path, QString::fromUtf8(c.database));
    }
    // Boxes raised before the throw still reach the sink and are compared below; the deadlock case
    // expects its own box and then the foreign key box.
    if (c.ends)
        EXPECT_THROW(InterpretaErroBanco(c.message), ProgramTermination);
    else
        EXPECT_TRUE(InterpretaErroBanco(c.message));
    // Compares the whole ordered list, so the expected lists also fix which box comes first when
    // several tests match.
    EXPECT_EQ(boxes(sink->messages()), c.expected);
}

// Notable pairs: ExplainedAlready feeds a text that already holds damagedPages and the label, and
// expects it unchanged, not prefixed again. DetailKeyControlledByDetail changes CTA_PAG_DESCO and
// gets the detail warning. DetailKeyNotControlled keeps basic.sql's value and gets catchAll.
// BlockedByAUser fills the lock columns of CADCLI. CatastrophicFailureNotBlocked expects a bare
// error box for "Falha catastrófica" with an unlocked database.
INSTANTIATE_TEST_SUITE_P(
        Messages, TranslatorTest,
        testing::Values(
                // A store whose server went away: the engine's words, each of them.
                TranslatorCase {"WritingToALostConnection",
                                "Error writing data to the connection.\n-send_packet/send",
                                {connectionLost("Error writing data to the connection.\n"
                                                "-send_packet/send")}},
                TranslatorCase {"ReadingFromALostConnection",
                                "Error reading data from the connection.",
                                {connectionLost("Error reading data from the connection.")}},
                TranslatorCase {"ConnectionShutdown",
                                "connection shutdown",
                                {connectionLost("connection shutdown")}},
                // A run's account of the loss already says what is on the disk before the
                // engine's label: it is not told twice.
                TranslatorCase {"ARunsAccountOfTheLoss",
                                "Geração interrompida porque a conexão com o banco de dados foi "
                                "perdida.\rMensagem do banco de dados: Error reading data from "
                                "the connection.",
                                {catchAll("Geração interrompida porque a conexão com o banco de "
                                          "dados foi perdida.\rMensagem do banco de dados: Error "
                                          "reading data from the connection.")}},
                TranslatorCase {"ForeignKeyUpToTheClosingQuote",
                                "violation of FOREIGN KEY constraint \"FK_X\" on table T",
                                {foreignKey("\nFK_X\"")}},
                TranslatorCase {"ForeignKeyWithoutQuoteToTheEnd",
                                "FK_EMPRESA on TABEMPRESA",
                                {foreignKey("\nFK_EMPRESA on TABEMPRESA")}},
                // Both markers: two boxes, the foreign key first.
                TranslatorCase {"ForeignAndPrimaryKey",
                                "fk_a and pk_b",
                                {foreignKey("\nfk_a and pk_b"), duplicateKey("FK_A AND PK_B")}},
                TranslatorCase {"UniqueIndex",
                                "attempt to store duplicate value in unique index \"UNQ_X\"",
                                {duplicateKey("ATTEMPT TO STORE DUPLICATE VALUE IN UNIQUE INDEX "
                                              "\"UNQ_X\"")}},
                TranslatorCase {"AnnulledAmount",
                                "exception 5\nvalor_menor_anulado\nValor \"12,00\" maior",
                                {error("Atenção!!! \r\rErro de checagem! Com essa alteração o "
                                       "valor poderá ficar negativo devido já existir uma "
                                       "anulação! \rA Operação será cancelada.\r\r Checagem:"
                                       "\nvalor_menor_anulado\nValor \"")}},
                // A save that met the row another user changed meanwhile: told in Portuguese,
                // with what became of the save.
                TranslatorCase {"RecordChangedByAnotherUser",
                                "Record not found or changed by another user",
                                {error("Este registro foi alterado por outro usuário depois de "
                                       "lido nesta tela.\r\rNada desta gravação foi salvo. "
                                       "Feche e abra o cadastro de novo para ver o registro como "
                                       "está e refaça a alteração.")}},
                TranslatorCase {"RequiredValue",
                                "Field NOME must have a value",
                                {error("Atenção!!! \r\rCampo de Preenchimento Obrigatório!!!"
                                       "\r\rFavor Informar um Valor")}},
                TranslatorCase {"UnknownColumn",
                                "Column unknown\nX.NOME",
                                {error("Atenção!!! \r\rCampo não encontrado na Tabela do Banco "
                                       "de Dados...\rEfetuar Atualização do QUIMEL...\r\rPode ser "
                                       "Necessário Atualizar o Banco do Exercicio Anterior\r\rErro "
                                       "Campo Não Encontrado:COLUMN UNKNOWN\nX.NOME")}},
                // A database file cut short fails only when a statement reads its lost pages.
                TranslatorCase {"DamagedDatabase",
                                damagedRead,
                                {catchAll(QStringLiteral("O arquivo não é uma Base de Dados, ou "
                                                         "está danificado ou incompleto.")
                                          + engineLabel + damagedRead)}},
                // Pages overwritten in the middle of the file: the engine takes the page header
                // for an encrypted page's (the database is not encrypted).
                TranslatorCase {"PageReadAsEncrypted",
                                encryptedPage,
                                {catchAll(damagedPages + engineLabel + encryptedPage)}},
                TranslatorCase {"ConsistencyCheck",
                                wrongRecordLength,
                                {catchAll(damagedPages + engineLabel + wrongRecordLength)}},
                // Every later statement of the attachment, until it is opened again.
                TranslatorCase {"AfterABugcheck",
                                afterBugcheck,
                                {catchAll(damagedPages + engineLabel + afterBugcheck)}},
                TranslatorCase {"WrongPageType",
                                wrongPageType,
                                {catchAll(damagedPages + engineLabel + wrongPageType)}},
                TranslatorCase {"PageChecksum",
                                pageChecksum,
                                {catchAll(damagedPages + engineLabel + pageChecksum)}},
                TranslatorCase {"OtherOnDiskStructure",
                                otherStructure,
                                {catchAll(otherVersion + engineLabel + otherStructure)}},
                // Explained by the database layer already: the cause is not said twice.
                TranslatorCase {"ExplainedAlready",
                                damagedPages + engineLabel + wrongRecordLength,
                                {catchAll(damagedPages + engineLabel + wrongRecordLength)}},
                TranslatorCase {"CatchAll",
                                "lock conflict on no wait transaction",
                                {catchAll("lock conflict on no wait transaction")}},
                // The test is on the upper-cased text; the remaining tests still run.
                TranslatorCase {"DeadlockEndsAfterTheOtherTests",
                                "deadlock on FK_Z",
                                {deadlock("deadlock on FK_Z"), foreignKey("\nFK_Z")},
                                true},
                TranslatorCase {
                        "DetailKeyControlledByDetail",
                        detailKey,
                        {QStringLiteral("W Atenção|Violação de Chave Única de "
                                        "Detalhamento ao inserir descontos de pagamento!"
                                        "\r\rConforme parametrizado, o sistema está "
                                        "controlando o saldo financeiro do desconto pelo "
                                        "Detalhamento da Ficha de Receita. \r\rVerifique se "
                                        "existe Detalhamento da Conta Corrente igual o "
                                        "Detalhamento da Ficha de Receita. \r\rOBS: Esta "
                                        "verificação ocorre independente do Detalhamento "
                                        "da Conta Corrente possuir data de encerramento. "
                                        "\r\rDescrição do problema: \r")
                         + detailKey},
                        false,
                        "UPDATE CONFIG_VESKA SET VALOR = ' N ' WHERE PARAMETRO = "
                        "'CTA_PAG_DESCO'"},
                TranslatorCase {
                        "DetailKeyNotControlled", detailKey, {catchAll(detailKey)}, false, ""},
                TranslatorCase {"DetailKeyWithoutDatabase", detailKey, {catchAll(detailKey)}},
                TranslatorCase {"BlockedByAUser",
                                blocked,
                                {error("Atenção!!! \r\rOperação não permitida, banco de dados "
                                       "bloqueado para manutenção!\r\rA Operação será cancelada."
                                       "\r\rUsuário responsável pelo bloqueio: JOSÉ\rMensagem do "
                                       "usuário: CÓPIA DE SEGURANÇA\r\rErro: ")
                                 + blocked},
                                false,
                                "UPDATE CADCLI SET BLOQBANCO = 'S', BLOQNOME = 'JOSÉ', "
                                "BLOQMSG = 'CÓPIA DE SEGURANÇA'"},
                TranslatorCase {"CatastrophicFailureNotBlocked",
                                "Falha catastrófica",
                                {error("Falha catastrófica")},
                                false,
                                ""},
                TranslatorCase {"BlockedWithoutDatabase", blocked, {catchAll(blocked)}}),
        [](const testing::TestParamInfo<TranslatorCase> &info) { return info.param.name; });

} // namespace
