#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class Connection;
class Query;

// Who the journal control numbers are renumbered for: one entity or the members of a group,
// each as typed; a text that is not an integer names none.
struct ControlNumberScope
{
    enum class Kind { Entity, Group };
    Kind kind = Kind::Entity;
    QString code;
};

// Renumbers the control numbers CONDIA_TCE.SEQ_SAGRES of one month for an entity or a group of
// entities: the month's journal lines are grouped by unit type, kind of entry (0 as 1), date,
// event and key, and each group takes the next number after the highest number of the earlier
// months. All numbers of the month are written in one transaction: an error rolls it back and
// propagates, and the month keeps its old numbers. Every value is bound as a parameter.
class ControlNumberResequencing
{
public:
    // Told the number of groups before the first update, then once after each update.
    struct Progress
    {
        std::function<void(int total)> started;
        std::function<void()> advanced;
    };

    ControlNumberResequencing(Connection &connection, int month, QList<int> members);

    // The entities the scope names: the entity itself, or the group's members; none when the
    // code is not an integer or the group has no members.
    static QList<int> membersOf(Connection &connection, const ControlNumberScope &scope);

    // The message that refuses the month by the members' lock dates, checked member by member;
    // none when every member may be renumbered.
    std::optional<QString> lockRefusal();
    struct Outcome
    {
        int groups = 0;
        // The month's lines that no group's update reached: when there is one, nothing was
        // written.
        qint64 linesLeft = 0;
    };
    // Numbers the month's groups after the highest number of the earlier months, in one
    // transaction, every line of the month with the number of its group.
    Outcome renumber(const Progress &progress = {});

private:
    // One group of journal lines that shares a number.
    // A null unit type (an entity type outside the table) or kind of entry is a value of the
    // group as any other, matched by its update as well.
    struct Group
    {
        std::optional<QString> tipoUnidade;
        std::optional<int> ie;
        QDate datae;
        QString evento;
        QString chave;
    };
    // The highest number of the earlier months of the year; 0 when there is none.
    int startingNumber();
    // The month's groups in their numbering order.
    QList<Group> groups();
    qint64 monthLines();
    std::optional<QString> refusalOf(const Query &lockDates) const;
    // " AND (alias = ? OR alias = ? ...)" over the members.
    QString journalRecord() const;
    QString memberCondition(const QString &alias) const;
    void bindMembers(Query &query, int firstPosition) const;
    // The number of lines it numbered.
    qint64 update(int number, const Group &group);

    Connection &m_connection;
    int m_month;
    QList<int> m_members;
};
