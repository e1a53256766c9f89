#pragma once

#include "ExportFinding.h"

#include <QList>
#include <QString>

#include <optional>

class Connection;

// The accounting entities an export runs for: one entity of TABEMPRESA or the members of an
// entity group of TABEMPREL, looked up by integer codes bound as parameters, and the entity
// filter the writers' statements take, built from those integers only.
//
// The filter has two texts written under the alias TABEMPRESA: a join, which a statement puts
// right after the table that holds the entity code, and a condition, which it appends to its
// WHERE clause. One entity needs no join: its condition compares the code. A group joins the
// member rows of TABEMPREL, so that the engine can start from the group's members and reach the
// statement's rows through the index of the entity code, at the same cost per row whatever the
// group's size; its condition names the group, and fails to compile where the join is missing.
class EntityGroup
{
public:
    // CNPJ (the digits of CGC) and name of an entity, each on one line.
    struct Identity
    {
        QString cnpj;
        QString name;
    };

    // The members of group GRUPO as "(" TABELA "EMPRESA=3 OR " TABELA "EMPRESA=7)"; empty when
    // the group has none. TABELA is a qualifier such as "TABEMPRESA." or empty.
    static QString ACHA_GRUPO(Connection &connection, const QString &TABELA, int GRUPO);
    // The entity codes of group GRUPO, in the order the database returns them.
    static QList<int> groupMembers(Connection &connection, int GRUPO);
    // The entity of that code; none when TABEMPRESA has no such row.
    static std::optional<Identity> entity(Connection &connection, int code);
    // The group's member of type 1, else its first member of another type.
    static std::optional<Identity> groupEntity(Connection &connection, int GRUPO);
    // The condition on TABEMPRESA itself that keeps group GRUPO's members:
    // " AND EXISTS (SELECT ...)". The entities are read in their table's order, as the first
    // member found names the group.
    static QString memberCondition(int GRUPO);
    // The filter of one entity under the alias TABEMPRESA: " AND (TABEMPRESA.EMPRESA = 'code') ".
    static QString entityFilter(int code);
    // The join of group GRUPO's members under the alias TABEMPRESA:
    // " INNER JOIN TABEMPREL GRUPO_TABEMPRESA ON GRUPO_TABEMPRESA.EMPRESA = TABEMPRESA.EMPRESA ".
    static QString groupJoin();
    // The condition that goes with groupJoin: " AND (GRUPO_TABEMPRESA.GRUPO = GRUPO)".
    static QString groupFilter(int GRUPO);
    // A filter or join text with the alias TABEMPRESA replaced by the alias of the table that
    // holds the entity code in a statement.
    static QString filterAs(const QString &text, const QString &alias);
    // A filter or join text with the entity code TABEMPRESA.EMPRESA replaced by the expression
    // that holds it in a statement ("A.UG", "h.UG + 0"), whose table alias comes first.
    static QString filterOn(const QString &text, const QString &column);

    // The CNPJ as every file writes it: the digits of the stored CGC, so that its punctuation,
    // a blank or a control character typed into it take no digit's place.
    static QString cnpjOf(const QString &cgc);
    // A finding of the run when the entity's CNPJ is not 14 digits: the files carry it all the
    // same, zero-filled or cut to 14, and the court would not recognise the entity.
    static std::optional<ExportFinding> cnpjFinding(const QString &cnpj, const QString &name);
    static constexpr int cnpjLength = 14;
};
