/*
 * Looks up an entity in TABEMPRESA or a group in TABEMPGRUPO by a typed code, and handles leaving
 * the code edits that name them. entity and group first turn the text into an integer through
 * codeOf, and return nothing without a query when that fails. entityLeft and groupLeft give
 * CodeEditExit::leave a finder closure that stores the row it finds. Once leave reports Found, the
 * label is filled from that stored row.
 */
#include "PadOwnerLookup.h"

#include "shell/CodeEditExit.h"

#include "platform/db/Query.h"
#include "platform/text/Delphi.h"
#include "platform/ui/Messages.h"

#include <QLabel>
#include <QLineEdit>

std::optional<PadOwnerLookup::Entity> PadOwnerLookup::entity(Connection &connection,
                                                             const QString &code)
{
    // A code that does not parse as an integer ends here without touching the database.
    const std::optional<int> empresa = codeOf(code);
    if (!empresa)
        return std::nullopt;
    Query query(connection, QStringLiteral("select empresa, nome, codaudesp, tipo, crc_cont, "
                                           "nome_cont from TABEMPRESA where empresa = ? "));
    query.bind(0, *empresa);
    query.execute();
    // No row for a valid integer gives the same nullopt as an unparsable code, so callers cannot
    // tell the two apart.
    if (!query.next())
        return std::nullopt;
    // Only NOME is kept untrimmed. A TIPO made only of blanks trims to empty, and entityLeft and
    // edEmpresaExit then treat it as no type.
    Entity found {query.value(u"NOME").toString(), Delphi::Trim(query.value(u"TIPO").toString()),
                  Delphi::Trim(query.value(u"CRC_CONT").toString()),
                  Delphi::Trim(query.value(u"NOME_CONT").toString())};
    query.close();
    return found;
}

std::optional<QString> PadOwnerLookup::group(Connection &connection, const QString &code)
{
    const std::optional<int> grupo = codeOf(code);
    if (!grupo)
        return std::nullopt;
    Query query(connection,
                QStringLiteral("select GRUPO, DESCRICAO  from TABEMPGRUPO where GRUPO = ? "));
    query.bind(0, *grupo);
    query.execute();
    if (!query.next())
        return std::nullopt;
    const QString descricao = query.value(u"DESCRICAO").toString();
    query.close();
    return descricao;
}

// The database compares the typed text with the integer column, so blanks around the digits
// do not matter.
std::optional<int> PadOwnerLookup::codeOf(const QString &typed)
{
    // toInt parses the trimmed text: " 42 " gives 42, while "4 2", "" or a value beyond the int
    // range leave isInteger false.
    bool isInteger = false;
    const int code = typed.trimmed().toInt(&isInteger);
    return isInteger ? std::optional<int>(code) : std::nullopt;
}

void PadOwnerLookup::avisaTipoNaoDefinido()
{
    Messages::box(QStringLiteral("Tipo da Entidade Não Definido!\rEntre no módulo contas, no menu "
                                 "\"Cadastro Auxiliares\" - \"14-Entidades Contábeis\" - "
                                 "\"TIPO DE ENTIDADE\""),
                  QStringLiteral("Geração de Arquivos Texto Interrompido!!!"),
                  Message::Type::Warning);
}

bool PadOwnerLookup::entityLeft(Connection &connection, QLineEdit &code, QLabel &name,
                                const std::function<void()> &pick)
{
    // found is set only inside the finder closure, and is read below only after leave reports
    // Found.
    std::optional<Entity> found;
    // The name is cleared before the lookup, so a blank or unknown code leaves it empty.
    name.clear();
    const CodeEditExit::Outcome outcome = CodeEditExit::leave(
            code,
            [&](const QString &typed) {
                found = entity(connection, typed);
                return found.has_value();
            },
            pick);
    if (outcome != CodeEditExit::Outcome::Found)
        return false;
    name.setText(found->nome);
    // The name stays shown for an entity without a type; only the false result and the warning
    // mark it as unusable.
    if (found->tipo.isEmpty()) {
        avisaTipoNaoDefinido();
        return false;
    }
    return true;
}

bool PadOwnerLookup::groupLeft(Connection &connection, QLineEdit &code, QLabel &description,
                               const std::function<void()> &pick)
{
    std::optional<QString> descricao;
    // Cleared first, like the entity's name, so that only a found group leaves a description.
    description.clear();
    const CodeEditExit::Outcome outcome = CodeEditExit::leave(
            code,
            [&](const QString &typed) {
                descricao = group(connection, typed);
                return descricao.has_value();
            },
            pick);
    if (outcome != CodeEditExit::Outcome::Found)
        return false;
    description.setText(*descricao);
    return true;
}
