/*
 * Looks up the entities an export runs for and builds the SQL fragments that restrict a writer's
 * statements to them. Member lists and identities come from queries that bind the codes as
 * parameters. The filter texts embed only integers formatted through QString::arg. filterAs and
 * filterOn rename the TABEMPRESA alias or the entity-code column so that a statement can apply a
 * filter to its own tables, and cnpjOf and cnpjFinding prepare and check the CNPJ.
 */
#include "EntityGroup.h"

#include "shell/funcoes.h"

#include "platform/db/NamedStatement.h"
#include "platform/db/Query.h"
#include "platform/db/RowCursor.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// Ends in a space so that a where clause can follow directly.
const QString entityColumns = QStringLiteral("select NOME, CGC from TABEMPRESA ");

// CNPJ and name from the statement's first row, read through a cursor as every text the
// exports write is: on one line.
std::optional<EntityGroup::Identity> firstEntity(Connection &connection,
                                                 const NamedStatement &statement)
{
    RowCursor cursor(connection, statement);
    cursor.open();
    if (!cursor.next())
        return std::nullopt;
    EntityGroup::Identity identity {EntityGroup::cnpjOf(cursor.text(cursor.column(u"CGC"))),
                                    cursor.text(cursor.column(u"NOME"))};
    cursor.close();
    return identity;
}

} // namespace

QString EntityGroup::ACHA_GRUPO(Connection &connection, const QString &TABELA, int GRUPO)
{
    // With TABELA "TABEMPRESA." and members 3 and 7 the result is "(TABEMPRESA.EMPRESA=3 OR
    // TABEMPRESA.EMPRESA=7)". An empty group gives an empty string, which a caller must test
    // before appending it.
    QStringList terms;
    for (const int empresa : groupMembers(connection, GRUPO))
        terms.append(TABELA + QStringLiteral("EMPRESA=") + QString::number(empresa));
    if (terms.isEmpty())
        return QString();
    return u'(' + terms.join(QStringLiteral(" OR ")) + u')';
}

QList<int> EntityGroup::groupMembers(Connection &connection, int GRUPO)
{
    Query query(connection, QStringLiteral("select EMPRESA from TABEMPREL WHERE GRUPO = ?"));
    query.bind(0, GRUPO);
    query.execute();
    QList<int> members;
    while (query.next())
        members.append(query.value(u"EMPRESA").toInt());
    return members;
}

std::optional<EntityGroup::Identity> EntityGroup::entity(Connection &connection, int code)
{
    NamedStatement statement {entityColumns + QStringLiteral("where empresa = :EMPRESA "), {}};
    statement.setParam(QStringLiteral("EMPRESA"), code);
    return firstEntity(connection, statement);
}

std::optional<EntityGroup::Identity> EntityGroup::groupEntity(Connection &connection, int GRUPO)
{
    const QString members = memberCondition(GRUPO);
    // Type 1 members are tried first; the other members are queried only when there is none. Each
    // query takes the cursor's first row.
    if (auto identity = firstEntity(
                connection, {entityColumns + QStringLiteral("where tipo = 1 ") + members, {}}))
        return identity;
    return firstEntity(connection,
                       {entityColumns + QStringLiteral("where tipo <> 1 ") + members, {}});
}

QString EntityGroup::memberCondition(int GRUPO)
{
    // The subquery refers to the outer table by its name TABEMPRESA, so the outer query must not
    // alias it.
    return QStringLiteral(" AND EXISTS (SELECT 1 FROM TABEMPREL M WHERE M.GRUPO = %1 "
                          "AND M.EMPRESA = TABEMPRESA.EMPRESA)")
            .arg(GRUPO);
}

QString EntityGroup::entityFilter(int code)
{
    // The code is compared as a quoted literal: 12 gives " AND (TABEMPRESA.EMPRESA = '12') ".
    return QStringLiteral(" AND (TABEMPRESA.EMPRESA = '%1') ").arg(code);
}

QString EntityGroup::groupJoin()
{
    return QStringLiteral(" INNER JOIN TABEMPREL GRUPO_TABEMPRESA "
                          "ON GRUPO_TABEMPRESA.EMPRESA = TABEMPRESA.EMPRESA ");
}

QString EntityGroup::groupFilter(int GRUPO)
{
    return QStringLiteral(" AND (GRUPO_TABEMPRESA.GRUPO = %1)").arg(GRUPO);
}

// "GRUPO_TABEMPRESA" becomes "GRUPO_" and the alias, so that each table's join has its own.
QString EntityGroup::filterAs(const QString &text, const QString &alias)
{
    // Every occurrence is replaced, including the one inside GRUPO_TABEMPRESA, while TABEMPREL
    // does not match. With alias "A" the join reads " INNER JOIN TABEMPREL GRUPO_A ON
    // GRUPO_A.EMPRESA = A.EMPRESA ".
    return QString(text).replace(QStringLiteral("TABEMPRESA"), alias);
}

QString EntityGroup::filterOn(const QString &text, const QString &column)
{
    // The underscore is a word character, so the leading \b skips GRUPO_TABEMPRESA.EMPRESA. For
    // the column "h.UG + 0", groupJoin's ON clause becomes "GRUPO_h.EMPRESA = h.UG + 0" once
    // filterAs renames the alias to h.
    static const QRegularExpression entityCode(QStringLiteral("\\bTABEMPRESA\\.EMPRESA\\b"));
    const QString alias = column.section(u'.', 0, 0);
    return filterAs(QString(text).replace(entityCode, column), alias);
}

QString EntityGroup::cnpjOf(const QString &cgc)
{
    return SoNumeros(cgc);
}

std::optional<ExportFinding> EntityGroup::cnpjFinding(const QString &cnpj, const QString &name)
{
    // Only exactly 14 characters pass; shorter and longer CNPJs both yield a finding.
    if (cnpj.size() == cnpjLength)
        return std::nullopt;
    return ExportFinding {QStringLiteral("CNPJ"), QStringLiteral("ENTIDADE"),
                          QStringLiteral("ENTIDADE: ") + name + QStringLiteral(", CNPJ: ") + cnpj,
                          QStringLiteral("O CNPJ da entidade tem %1 dígitos (\"%2\"); o cabeçalho "
                                         "de cada arquivo leva os 14 dígitos do CNPJ.")
                                  .arg(cnpj.size())
                                  .arg(cnpj),
                          QStringLiteral("INFORME NO CADASTRO DA ENTIDADE CONTÁBIL O CNPJ COM "
                                         "SEUS 14 DÍGITOS.")};
}
