#include "TrataErros.h"

#include "shell/AccountingDatabase.h"
#include "shell/ConnectionLossMessage.h"
#include "shell/DatabaseOpenMessage.h"
#include "shell/DiretorioIni.h"
#include "shell/ProgramTermination.h"
#include "shell/RecordChanged.h"
#include "shell/RecordInUse.h"
#include "shell/RetornaCaminho.h"

#include "platform/dataset/DataSetError.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/ini/IniFile.h"
#include "platform/text/Delphi.h"
#include "platform/ui/Messages.h"

#include <QCoreApplication>
#include <QDebug>

#include <functional>

namespace {

const QString CR = QStringLiteral("\r");
const QString attention = QStringLiteral("Atenção!!! ");

// Shows one box of the translator, after letting pending window messages through.
void show(const QString &text, const QString &caption, Message::Type type)
{
    QCoreApplication::processEvents();
    Messages::box(text, caption, type);
}

void showError(const QString &text)
{
    show(text, QStringLiteral("Erro"), Message::Type::Error);
}

// An LF and the characters of the message from Posicao up to and including the next double
// quote, or to the end when none follows.
QString ExtraiAteAspas(const QString &Mensagem, qsizetype Posicao)
{
    const qsizetype quote = Mensagem.indexOf(u'"', Posicao - 1);
    const qsizetype count = quote < 0 ? Mensagem.size() : quote - (Posicao - 1) + 1;
    return u'\n' + Delphi::Copy(Mensagem, Posicao, count);
}

// Runs work on a connection of its own to the current-year database. Any failure (settings,
// connection, query) is reported as false: the step then counts as not handled and the
// catch-all message shows the original error.
bool withCurrentYearDatabase(const std::function<bool(Connection &)> &work)
{
    try {
        const IniFile ini(DiretorioIni(QStringLiteral("VESKA.INI"), false)
                          + QStringLiteral("VESKA.INI"));
        const QString ano = ini.ReadString(QStringLiteral("VESKA"), QStringLiteral("Ano"), {});
        Connection connection(AccountingDatabase::parameters(RetornaCaminho(QStringLiteral("B"))
                                                             + QStringLiteral("VESKA") + ano
                                                             + QStringLiteral(".FDB")));
        return work(connection);
    } catch (const std::exception &error) {
        qWarning() << "The error translator could not read the database settings:"
                   << QString::fromStdString(error.what());
        return false;
    }
}

// The trimmed VALOR of the first row of a fixed select on CONFIG_VESKA.
QString configValue(Connection &connection, const QString &select)
{
    Query query(connection, select);
    query.execute();
    return query.next() ? Delphi::Trim(query.value(QStringLiteral("VALOR")).toString()) : QString();
}

void showDetailDiscountKey(const QString &M)
{
    show(QStringLiteral("Violação de Chave Única de Detalhamento ao inserir descontos de "
                        "pagamento!")
                 + CR + CR
                 + QStringLiteral("Conforme parametrizado, o sistema está controlando o saldo "
                                  "financeiro do desconto pelo Detalhamento da Ficha de Receita. ")
                 + CR + CR
                 + QStringLiteral("Verifique se existe Detalhamento da Conta Corrente igual o "
                                  "Detalhamento da Ficha de Receita. ")
                 + CR + CR
                 + QStringLiteral("OBS: Esta verificação ocorre independente do Detalhamento da "
                                  "Conta Corrente possuir data de encerramento. ")
                 + CR + CR + QStringLiteral("Descrição do problema: ") + CR + M,
         QStringLiteral("Atenção"), Message::Type::Warning);
}

// Handled when the settings say that the discount balance follows the revenue's detail.
bool detailDiscountKey(const QString &M)
{
    return withCurrentYearDatabase([&M](Connection &connection) {
        const QString receitaDetalhe = configValue(
                connection, QStringLiteral("SELECT A.* FROM CONFIG_VESKA A WHERE A.modulo = "
                                           "'CONTAS' AND A.parametro = 'RECEITA_DETALHE' "));
        const QString ctaPagDesco = configValue(
                connection, QStringLiteral("SELECT A.* FROM CONFIG_VESKA A WHERE A.modulo = "
                                           "'CONTAS' AND A.parametro = 'CTA_PAG_DESCO' "));
        if (receitaDetalhe != u'N' && ctaPagDesco != u'N')
            return false;
        showDetailDiscountKey(M);
        return true;
    });
}

bool blockedDatabase(const QString &M)
{
    return withCurrentYearDatabase([&M](Connection &connection) {
        Query query(connection, QStringLiteral("SELECT BLOQBANCO, BLOQNOME, BLOQMSG FROM CADCLI"));
        query.execute();
        const bool hasRow = query.next();
        if (hasRow && query.value(QStringLiteral("BLOQBANCO")).toString() == u'S') {
            showError(attention + CR + CR
                      + QStringLiteral("Operação não permitida, banco de dados bloqueado para "
                                       "manutenção!")
                      + CR + CR + QStringLiteral("A Operação será cancelada.") + CR + CR
                      + QStringLiteral("Usuário responsável pelo bloqueio: ")
                      + query.value(QStringLiteral("BLOQNOME")).toString() + CR
                      + QStringLiteral("Mensagem do usuário: ")
                      + query.value(QStringLiteral("BLOQMSG")).toString() + CR + CR
                      + QStringLiteral("Erro: ") + M);
        } else {
            showError(M);
        }
        return true;
    });
}

bool containsAll(const QString &text, std::initializer_list<const char16_t *> markers)
{
    for (const char16_t *marker : markers) {
        if (!text.contains(QStringView(marker)))
            return false;
    }
    return true;
}

// Returns the text shown: the program ends after it.
QString showDeadlock(const QString &M)
{
    const QString text = QStringLiteral("Ocorreram Problemas e o sistema será finalizado!") + CR
                         + CR
                         + QStringLiteral("Tente novamente! Se persistir o problema entre em "
                                          "contato com seu representante ou suporte técnico, "
                                          "informando o problema abaixo.")
                         + CR + CR + QStringLiteral("Descrição do problema: ") + CR + M;
    show(text, QStringLiteral("Atenção"), Message::Type::Warning);
    return text;
}

void showCancelledValueCheck(const QString &M, const QString &U)
{
    showError(attention + CR + CR
              + QStringLiteral("Erro de checagem! Com essa alteração o valor poderá ficar "
                               "negativo devido já existir uma anulação! ")
              + CR + QStringLiteral("A Operação será cancelada.") + CR + CR
              + QStringLiteral(" Checagem:")
              + ExtraiAteAspas(M, Delphi::Pos(QStringLiteral("VALOR_MENOR_ANULADO"), U)));
}

void showForeignKey(const QString &M, const QString &U)
{
    showError(attention + CR + CR
              + QStringLiteral("Existem Registros que dependem do Registro que você está "
                               "tentando alterar ou excluir...")
              + CR + QStringLiteral("A Operação será cancelada.") + CR + CR
              + QStringLiteral(" Erro de chave estrangeira:")
              + ExtraiAteAspas(M, Delphi::Pos(QStringLiteral("FK_"), U)));
}

void showPrimaryKey(const QString &U)
{
    showError(attention + CR + CR
              + QStringLiteral("Violação de Chave Primária! Registro já Existe...") + CR + CR
              + QStringLiteral("A Operação será cancelada.") + CR + U);
}

void showRequiredField()
{
    showError(attention + CR + CR + QStringLiteral("Campo de Preenchimento Obrigatório!!!") + CR
              + CR + QStringLiteral("Favor Informar um Valor"));
}

void showUnknownColumn(const QString &U)
{
    showError(attention + CR + CR
              + QStringLiteral("Campo não encontrado na Tabela do Banco de Dados...") + CR
              + QStringLiteral("Efetuar Atualização do QUIMEL...") + CR + CR
              + QStringLiteral("Pode ser Necessário Atualizar o Banco do Exercicio Anterior") + CR
              + CR + QStringLiteral("Erro Campo Não Encontrado:") + U);
}

} // namespace

bool InterpretaErroBanco(const QString &Mensagem)
{
    const QString &M = Mensagem;
    const QString U = Delphi::UpperCase(M);
    // The locked-record text is the translation already; none of the markers below is in it.
    if (RecordInUse::tells(M)) {
        showError(M);
        return true;
    }
    if (DataSetError::isRecordChanged(M)) {
        showError(RecordChanged::text());
        return true;
    }
    bool tratado = false;
    QString fatal;

    if (containsAll(U,
                    {u"UNQ1_DESCON_DETALHE", u"_RECEIT_DESCON_DETALHE", u"_DESCSUB", u"_SUBORD"}))
        tratado = detailDiscountKey(M) || tratado;
    if (U.contains(u"DEADLOCK")) {
        fatal = showDeadlock(M);
        tratado = true;
    }
    if (U.contains(u"VALOR_MENOR_ANULADO")) {
        showCancelledValueCheck(M, U);
        tratado = true;
    }
    if (U.contains(u"FK_")) {
        showForeignKey(M, U);
        tratado = true;
    }
    if (U.contains(u"UNIQUE INDEX") || U.contains(u"PK_")) {
        showPrimaryKey(U);
        tratado = true;
    }
    if (U.contains(u"MUST HAVE A VALUE")) {
        showRequiredField();
        tratado = true;
    }
    if (U.contains(u"COLUMN UNKNOWN")) {
        showUnknownColumn(U);
        tratado = true;
    }
    if (U.contains(u"OPERAçãO NãO PERMITIDA, BANCO DE DADOS BLOQUEADO!")
        || U.contains(u"FALHA CATASTRóFICA"))
        tratado = blockedDatabase(M) || tratado;
    if (!tratado && ConnectionLossMessage::isUntold(M)) {
        showError(ConnectionLossMessage::text(M));
        tratado = true;
    }
    if (!tratado)
        showError(QStringLiteral("Ocorreram Problemas...") + CR
                  + DatabaseOpenMessage::withDamageCause(M));
    if (!fatal.isEmpty())
        endProgramAfterFatalError(fatal);
    return true;
}
