#include "EntityGroup.h"

#include "platform/db/Query.h"

#include <QStringList>

namespace {

const QString entityColumns = QStringLiteral(
        "select NOME, REPLACE(REPLACE(REPLACE(CGC,'.',''),'-',''),'/','') CNPJ from TABEMPRESA ");

// CNPJ and name from the query's first row.
std::optional<EntityGroup::Identity> firstEntity(Query &query)
{
    query.execute();
    if (!query.next())
        return std::nullopt;
    EntityGroup::Identity identity {query.value(u"CNPJ").toString(),
                                    query.value(u"NOME").toString()};
    query.close();
    return identity;
}

} // namespace

QString EntityGroup::ACHA_GRUPO(Connection &connection, const QString &TABELA, int GRUPO)
{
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
    Query query(connection, entityColumns + QStringLiteral("where empresa = ? "));
    query.bind(0, code);
    return firstEntity(query);
}

std::optional<EntityGroup::Identity> EntityGroup::groupEntity(Connection &connection,
                                                              const QString &filter)
{
    Query typeOne(connection, entityColumns + QStringLiteral("where tipo = 1 ") + filter);
    if (auto identity = firstEntity(typeOne))
        return identity;
    Query otherTypes(connection, entityColumns + QStringLiteral("where tipo <> 1 ") + filter);
    return firstEntity(otherTypes);
}

QString EntityGroup::entityFilter(int code)
{
    return QStringLiteral(" AND (TABEMPRESA.EMPRESA = '%1') ").arg(code);
}

QString EntityGroup::filterAs(const QString &filter, const QString &alias)
{
    return QString(filter).replace(QStringLiteral("TABEMPRESA."), alias + u'.');
}
