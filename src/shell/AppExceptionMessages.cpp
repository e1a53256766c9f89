#include "AppExceptionMessages.h"

#include "RecordChanged.h"
#include "RecordInUse.h"
#include "shell/ConnectionLossMessage.h"

#include "platform/dataset/DataSetError.h"
#include "platform/text/Delphi.h"

#include <functional>
#include <vector>

using Delphi::Copy;
using Delphi::Pos;
using Delphi::Trim;

namespace {

const QString CR = QStringLiteral("\r");
const QString DQ = QStringLiteral("\"");
const QString attention = QStringLiteral("Atenção");
const QString structureError = QStringLiteral("ERRO DE ESTRUTURA");
const QString connectionLost = QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!");
constexpr qsizetype toEnd = 0x7fffffff;

const QString adviceA = QStringLiteral("Atualize a estrutura dos arquivos!!!");
const QString adviceB = QStringLiteral("Como: ") + DQ + QStringLiteral("Ravesco") + DQ
                        + QStringLiteral("- Menu ") + DQ + QStringLiteral("Utilitarios") + DQ
                        + QStringLiteral("-") + DQ + QStringLiteral("Atualização da Base de Dados")
                        + DQ + QStringLiteral(" !!!");
const QString updateTables = QStringLiteral("Caso a atualização não resolver o problema, "
                                            "atualize a ")
                             + DQ + QStringLiteral("Definição das tabelas") + DQ;
const QString quimel = QStringLiteral("-") + DQ + QStringLiteral("QUIMEL") + DQ;
const QString adviceC = updateTables + quimel + QStringLiteral(" pelo ") + DQ
                        + QStringLiteral("ATUALIZADOR AUTOMÁTICO") + DQ
                        + QStringLiteral(" ou pela internet no site.");
const QString adviceD = QStringLiteral("Entre no ") + DQ + QStringLiteral("Ravesco") + DQ
                        + QStringLiteral("- Menu ") + DQ + QStringLiteral("Utilitarios") + DQ
                        + QStringLiteral("-") + DQ + QStringLiteral("Correção da Base de Dados")
                        + DQ + QStringLiteral(" - ") + DQ + QStringLiteral("Correção da Estrutura")
                        + DQ + QStringLiteral("!!!");
const QString adviceE = updateTables + QStringLiteral(" pela internet no site.");
const QString adviceF = updateTables + quimel
                        + QStringLiteral(" pelo atualizador automático ou pela internet no site. ");
const QString adviceG = updateTables + quimel + QStringLiteral(" através do módulo ") + DQ
                        + QStringLiteral("atualizador automático via internet") + DQ
                        + QStringLiteral(" ou pelo site.");

Message box(const QString &text, const QString &caption = attention,
            Message::Type type = Message::Type::Information)
{
    Message message;
    message.text = text;
    message.caption = caption;
    message.type = type;
    return message;
}

AppExceptionMessages::Reply reply(const Message &message, bool reconnect = false)
{
    return {message, reconnect};
}

// The field name of "Field 'NAME' ...": after "Field " and the opening apostrophe, up to the
// next apostrophe or the end.
QString quotedFieldName(const QString &M)
{
    const qsizetype start = Pos(QStringLiteral("Field "), M) + 7;
    const qsizetype close = M.indexOf(u'\'', start - 1);
    return Copy(M, start, close < 0 ? toEnd : close - (start - 1));
}

QString displayFieldName(const QString &field)
{
    if (field == u"PercConsumo")
        return QStringLiteral("Percentual de Consumo");
    if (field == u"PercPerda")
        return QStringLiteral("Percentual da Perda");
    return field;
}

// "'V' is not a valid value for field 'C'. The allowed range is L to H"
QString outOfRangeText(const QString &M)
{
    const qsizetype valuePos = Pos(QStringLiteral("is not a valid value for field"), M);
    const qsizetype rangePos = Pos(QStringLiteral("The allowed range is"), M);
    const qsizetype toPos = M.indexOf(QStringLiteral("to"), rangePos + 19) + 1;
    const QString V = Trim(Copy(M, 1, valuePos - 1));
    const QString C = Trim(Copy(M, valuePos + 32, rangePos - 3 - (valuePos + 32)));
    const QString L = Trim(Copy(M, rangePos + 20, toPos - (rangePos + 20)));
    const QString H = Trim(Copy(M, toPos + 2, toEnd));
    return QStringLiteral("O Valor Informado de: <") + V
           + QStringLiteral("%> é Inválido!!  O "
                            "Valor do Campo  <")
           + displayFieldName(C) + QStringLiteral(">  deve estar entre  <") + L
           + QStringLiteral(">  e  <") + H + QStringLiteral("%>");
}

// The characters of M from a 1-based position up to the next LF (or the end), at most count.
QString upToLineEnd(const QString &M, qsizetype start, qsizetype count = toEnd)
{
    const qsizetype lineEnd = M.indexOf(u'\n', start - 1);
    return Copy(M, start, std::min(count, lineEnd < 0 ? toEnd : lineEnd - (start - 1)));
}

struct Row
{
    std::function<bool(const QString &M, const QString &U)> matches;
    std::function<AppExceptionMessages::Reply(const QString &M)> answer;
};

std::function<bool(const QString &, const QString &)> has(const QString &marker)
{
    return [marker](const QString &M, const QString &) {
        return M.contains(marker);
    };
}

std::function<bool(const QString &, const QString &)> equals(const QString &text)
{
    return [text](const QString &M, const QString &) {
        return M == text;
    };
}

std::function<AppExceptionMessages::Reply(const QString &)> says(const QString &text)
{
    return [text](const QString &) {
        return reply(box(text));
    };
}

const std::vector<Row> &dataSetRows()
{
    static const std::vector<Row> rows = {
            {[](const QString &M, const QString &U) {
                 return M.contains(u"Field") && U.contains(u"NOT FOUND");
             },
             [](const QString &M) {
                 const QString T = Copy(M, 1, Pos(QStringLiteral("Field"), M) - 3);
                 return reply(box(QStringLiteral("O Campo ") + DQ + quotedFieldName(M) + DQ
                                          + QStringLiteral(" não foi encontrado na tabela ") + T
                                          + QStringLiteral("!! ") + CR + adviceA + CR + adviceB + CR
                                          + CR + adviceC,
                                  structureError));
             }},
            {[](const QString &M, const QString &U) {
                 return M.contains(u"Field") && U.contains(u"IS NOT OF THE EXPECTED TYPE");
             },
             [](const QString &M) {
                 return reply(box(QStringLiteral("O Tipo do Campo ") + DQ + quotedFieldName(M) + DQ
                                          + QStringLiteral(" foi modificado !!  ") + CR + adviceA
                                          + CR + adviceD + CR + CR + adviceE,
                                  structureError));
             }},
            {equals(QStringLiteral("Key violation")),
             [](const QString &) {
                 return reply(box(QStringLiteral("Não foi possível inserir este Registro. Violação "
                                                 "de Chave!!"),
                                  attention, Message::Type::Warning));
             }},
            {equals(QStringLiteral("Master has detail records. Cannot delete or modify.")),
             says(QStringLiteral("Não é possivel deletar este registro.") + CR
                  + QStringLiteral("Está sendo utilizado em outro(s) cadastro(s).") + CR + CR
                  + QStringLiteral("Verifique e tente novamente..."))},
            {has(QStringLiteral("a valid date")), says(QStringLiteral("Data inválida, favor "
                                                                      "redigitá-la."))},
            {has(QStringLiteral("must have a value")),
             [](const QString &M) {
                 const qsizetype p = Pos(QStringLiteral("must have a value"), M);
                 return reply(box(QStringLiteral("O Campo ") + Copy(M, 7, p - 8)
                                  + QStringLiteral(" deve ser preenchido!!")));
             }},
            {has(QStringLiteral("Record locked by another user")), says(RecordInUse::text())},
            {[](const QString &M, const QString &) { return DataSetError::isRecordChanged(M); },
             says(RecordChanged::text())},
            {equals(QStringLiteral("Record/Key deleted")),
             says(QStringLiteral("Este registro foi excluído por outro usuário!!"))},
            {has(QStringLiteral("Field value required")),
             [](const QString &M) {
                 const qsizetype p = Pos(QStringLiteral("Field:"), M);
                 return reply(box(QStringLiteral("O Campo ") + Copy(M, p + 7, p + 27)
                                  + QStringLiteral(" deve ser preenchido!!")));
             }},
            {equals(QStringLiteral("Cannot perform this operation on a closed dataset")),
             says(QStringLiteral("Um Arquivo utilizado por esta janela não está Aberto!!"))},
            {has(QStringLiteral("There is no default printer currently selected")),
             says(QStringLiteral(
                     "ATENÇÃO! Não existe impressora instala ou definida como padrão."))},
            {has(QStringLiteral("Table does not exist")),
             [](const QString &M) {
                 return reply(box(QStringLiteral("O Arquivo não existe. -> ")
                                  + Copy(M, Pos(QStringLiteral("File:"), M) + 6, toEnd)));
             }},
            {has(QStringLiteral("Dataset not in edit or insert mode")),
             says(QStringLiteral("O Arquivo não está em modo edição ou inserção!!"))},
            {has(QStringLiteral("Cannot focus a disable")),
             says(QStringLiteral("Não é possível focar uma janela invisível ou inexistente!!"))},
            {has(QStringLiteral("empty dataset")),
             says(QStringLiteral("Operação inválida em uma tabela vazia!!"))},
            {has(QStringLiteral("Circular datalinks are not")),
             says(QStringLiteral("Ocorreu um Circular Datalink!!"))},
            {has(QStringLiteral("is not a valid floating point")),
             says(QStringLiteral("Número inválido favor redigitá-lo!"))},
            {has(QStringLiteral("Key violation")),
             [](const QString &M) {
                 return reply(box(QStringLiteral("Violação de chave primária! Código já existe! "
                                                 "Verifique! ")
                                  + CR + M));
             }},
            {has(QStringLiteral("Invalid input value.")),
             says(QStringLiteral(
                     "Conteúdo do campo informado Inválido!! Após [Ok], Pressione [Esc] "
                     "para retornar o conteúdo anterior"))},
            {has(QStringLiteral("is not a valid value for field")),
             [](const QString &M) {
                 return reply(box(outOfRangeText(M)));
             }},
            {[](const QString &, const QString &U) { return U.contains(u"UNABLE TO COMPLETE"); },
             [](const QString &M) {
                 return reply(box(connectionLost + M), true);
             }},
    };
    return rows;
}

} // namespace

AppExceptionMessages::Reply AppExceptionMessages::dataSetError(const QString &M)
{
    const QString U = Delphi::UpperCase(M);
    for (const Row &row : dataSetRows()) {
        if (row.matches(M, U))
            return row.answer(M);
    }
    if (M.isEmpty())
        return {};
    return reply(box(M));
}

AppExceptionMessages::Reply AppExceptionMessages::conversionError(const QString &M)
{
    return reply(box(QStringLiteral("Data ou Número Inválido.") + CR
                     + QStringLiteral(" Verifique se os dados digitados estão dentro da faixa "
                                      "permitida! O seguinte Erro Ocorreu:")
                     + M));
}

AppExceptionMessages::Reply AppExceptionMessages::connectionLoss(const QString &M)
{
    return reply(box(ConnectionLossMessage::text(M)), true);
}

AppExceptionMessages::Reply AppExceptionMessages::attachGivenUp(const QString &database)
{
    return reply(
            box(ConnectionLossMessage::givenUpText(database), attention, Message::Type::Warning));
}

AppExceptionMessages::Reply AppExceptionMessages::recordInUse(const QString &M)
{
    return reply(box(M));
}

AppExceptionMessages::Reply AppExceptionMessages::fileError(const QString &M)
{
    return reply(box(M, attention, Message::Type::Warning));
}

AppExceptionMessages::Reply AppExceptionMessages::otherError(const QString &M)
{
    const QString U = Delphi::UpperCase(M);
    if (U.contains(u"TABLE UNKNOWN")) {
        return reply(box(QStringLiteral("A Tabela ") + DQ + upToLineEnd(M, 15) + DQ
                                 + QStringLiteral(" não foi encontrada no banco de dados !! ") + CR
                                 + adviceA + CR + adviceB + CR + CR + adviceF,
                         structureError));
    }
    if (U.contains(u"COLUMN UNKNOWN")) {
        const qsizetype start = Pos(QStringLiteral("UNKNOWN"), U) + 8;
        return reply(box(QStringLiteral("O Campo ") + DQ + upToLineEnd(M, start, 19999) + DQ
                                 + QStringLiteral(" não foi encontrado na tabela !! ") + CR
                                 + adviceA + CR + adviceB + CR + CR + adviceG,
                         structureError));
    }
    if (U.contains(u"UNABLE TO COMPLETE"))
        return reply(box(connectionLost + M), true);
    return reply(
            box(QStringLiteral("O seguinte erro ocorreu...") + CR + QStringLiteral("Erro: ") + M));
}
