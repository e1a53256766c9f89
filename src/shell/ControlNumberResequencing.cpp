#include "ControlNumberResequencing.h"

#include "export/EntityGroup.h"
#include "shell/HeldRowWait.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionGuard.h"
#include "platform/text/IntegerText.h"

namespace {

// The unit type of the entity B, closed by the END that follows it. FUNDEB and FUNDEF funds come
// first; TIPO 9 gives "08" and 8 gives "09".
const QString unitType = QStringLiteral(
        "CASE WHEN B.NOME LIKE '%FUNDEB%' THEN '03' WHEN B.NOME LIKE '%FUNDEF%' THEN '03' "
        "WHEN B.TIPO = 1 THEN '01' WHEN B.TIPO = 2 THEN '02' WHEN B.TIPO = 4 THEN '04' "
        "WHEN B.TIPO = 5 THEN '05' WHEN B.TIPO = 6 THEN '06' WHEN B.TIPO = 7 THEN '07' "
        "WHEN B.TIPO = 9 THEN '08' WHEN B.TIPO = 8 THEN '09' WHEN B.TIPO = 12 THEN '10' "
        "WHEN B.TIPO = 13 THEN '11' WHEN B.TIPO = 14 THEN '12' WHEN B.TIPO = 15 THEN '13' "
        "WHEN B.TIPO = 16 THEN '14' ");

const QString entryKind = QStringLiteral("case when a.ie = 0  then 1 else a.ie end");

} // namespace

ControlNumberResequencing::ControlNumberResequencing(Connection &connection, int month,
                                                     QList<int> members)
    : m_connection(connection)
    , m_month(month)
    , m_members(std::move(members))
{ }

QList<int> ControlNumberResequencing::membersOf(Connection &connection,
                                                const ControlNumberScope &scope)
{
    const std::optional<int> code = IntegerText::parse(scope.code.trimmed());
    if (!code)
        return {};
    if (scope.kind == ControlNumberScope::Kind::Group)
        return EntityGroup::groupMembers(connection, *code);
    return {*code};
}

std::optional<QString> ControlNumberResequencing::lockRefusal()
{
    const QString entityNotPosted = QStringLiteral("Diário Razão não lançado para a Entidade");
    if (m_members.isEmpty())
        return entityNotPosted;
    Query query(m_connection,
                QStringLiteral("select trava, travadiario from tabempresa where 1 = 1")
                        + memberCondition(QStringLiteral("EMPRESA"))
                        + QStringLiteral(" order by empresa"));
    bindMembers(query, 0);
    query.execute();
    bool anyRow = false;
    while (query.next()) {
        anyRow = true;
        if (const auto refusal = refusalOf(query))
            return refusal;
    }
    if (!anyRow)
        return entityNotPosted;
    return std::nullopt;
}

// Lock dates compare by their month only.
std::optional<QString> ControlNumberResequencing::refusalOf(const Query &lockDates) const
{
    const Value trava = lockDates.value(u"TRAVA");
    const Value travaDiario = lockDates.value(u"TRAVADIARIO");
    if (trava.isNull())
        return QStringLiteral("Diário Razão não lançado para a Entidade");
    if (trava.toDate().month() < m_month)
        return QStringLiteral("Diário Razão não Lançado para o Mês");
    if (!travaDiario.isNull() && travaDiario.toDate().month() > m_month)
        return QStringLiteral("Não é possivel acertar a numeração do lançamentos do diario, pois o "
                              "mesmo esta travado até ")
               + travaDiario.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return std::nullopt;
}

// Taken over every earlier month, not only the month before, so that a month without lines
// does not restart the numbers.
int ControlNumberResequencing::startingNumber()
{
    Query query(m_connection, QStringLiteral("select max(coalesce(a.seq_sagres,0)) as Cod from "
                                             "Condia_tce a where extract(month from a.datae) < ? ")
                                      + memberCondition(QStringLiteral("A.UG")));
    query.bind(0, m_month);
    bindMembers(query, 1);
    query.execute();
    const int number = query.next() ? query.value(u"COD").toInt() : 0;
    query.close();
    return number;
}

QList<ControlNumberResequencing::Group> ControlNumberResequencing::groups()
{
    Query query(m_connection,
                QStringLiteral("select ") + unitType + QStringLiteral("END AS TipoUnidade, ")
                        + entryKind
                        + QStringLiteral(" as ie, a.datae, coalesce(a.evento,'NC') Evento, "
                                         "coalesce(a.chave,'NC') Chave from condia_tce a inner "
                                         "join tabempresa b on b.empresa = a.ug where "
                                         "extract(month from a.datae) = ? ")
                        + memberCondition(QStringLiteral("A.UG")) + QStringLiteral(" group by ")
                        + unitType + QStringLiteral("END, a.datae, ") + entryKind
                        + QStringLiteral(", coalesce(a.evento,'NC'), coalesce(a.chave,'NC') "
                                         "order by 1,2,3,4,5"));
    query.bind(0, m_month);
    bindMembers(query, 1);
    query.execute();
    QList<Group> found;
    while (query.next()) {
        const Value tipoUnidade = query.value(u"TIPOUNIDADE");
        const Value ie = query.value(u"IE");
        found.append({tipoUnidade.isNull() ? std::nullopt
                                           : std::optional<QString>(tipoUnidade.toString()),
                      ie.isNull() ? std::nullopt : std::optional<int>(ie.toInt()),
                      query.value(u"DATAE").toDate(), query.value(u"EVENTO").toString(),
                      query.value(u"CHAVE").toString()});
    }
    return found;
}

ControlNumberResequencing::Outcome ControlNumberResequencing::renumber(const Progress &progress)
{
    const HeldRowWait::Subject subject(journalRecord());
    TransactionGuard guard(m_connection);
    int number = startingNumber();
    const QList<Group> found = groups();
    qint64 linesLeft = monthLines();
    if (progress.started)
        progress.started(int(found.size()));
    for (const Group &group : found) {
        linesLeft -= update(++number, group);
        if (progress.advanced)
            progress.advanced();
    }
    if (linesLeft == 0)
        guard.commit();
    return {int(found.size()), linesLeft};
}

qint64 ControlNumberResequencing::monthLines()
{
    Query query(m_connection, QStringLiteral("select count(*) from condia_tce a inner join "
                                             "tabempresa b on b.empresa = a.ug where "
                                             "extract(month from a.datae) = ? ")
                                      + memberCondition(QStringLiteral("A.UG")));
    query.bind(0, m_month);
    bindMembers(query, 1);
    query.execute();
    const qint64 lines = query.next() ? query.value(0).toInt64() : 0;
    query.close();
    return lines;
}

qint64 ControlNumberResequencing::update(int number, const Group &group)
{
    Query query(m_connection,
                QStringLiteral("update condia_tce A set A.seq_sagres = ? where ( SELECT ")
                        + unitType
                        + QStringLiteral("END FROM TABEMPRESA B WHERE B.EMPRESA = A.UG) is not "
                                         "distinct from ? and (")
                        + entryKind
                        + QStringLiteral(") is not distinct from ? and a.datae = ? and "
                                         "coalesce(a.evento,'NC') = ? "
                                         "and coalesce(a.chave,'NC') = ? ")
                        + memberCondition(QStringLiteral("A.UG"))
                        + QStringLiteral(" and extract(month from a.datae) = ?"));
    query.bindAll({number, group.tipoUnidade, group.ie, group.datae, group.evento, group.chave});
    bindMembers(query, 6);
    query.bind(6 + int(m_members.size()), m_month);
    query.execute();
    return query.rowsAffected();
}

// The month's journal lines of the members, as a wait for their rows names them.
QString ControlNumberResequencing::journalRecord() const
{
    QStringList members;
    for (const int member : m_members)
        members.append(QString::number(member));
    const QString whose = members.size() == 1 ? QStringLiteral("da entidade ")
                                              : QStringLiteral("das entidades ");
    return QStringLiteral("lançamentos do mês %1 ").arg(m_month) + whose
           + members.join(QStringLiteral(", "));
}

QString ControlNumberResequencing::memberCondition(const QString &alias) const
{
    QStringList terms;
    for (qsizetype member = 0; member < m_members.size(); ++member)
        terms.append(alias + QStringLiteral(" = ?"));
    if (terms.isEmpty())
        return QStringLiteral(" AND 1 = 0 ");
    return QStringLiteral(" AND (") + terms.join(QStringLiteral(" OR ")) + QStringLiteral(") ");
}

void ControlNumberResequencing::bindMembers(Query &query, int firstPosition) const
{
    for (qsizetype member = 0; member < m_members.size(); ++member)
        query.bind(firstPosition + int(member), m_members.at(member));
}
