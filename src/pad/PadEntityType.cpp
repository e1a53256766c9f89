#include "PadEntityType.h"

#include "PadRunEntity.h"

#include "export/EntityGroup.h"

#include "platform/db/NamedStatement.h"
#include "platform/db/RowCursor.h"

namespace {

const QString columns = QStringLiteral("SELECT TIPO, CGC FROM TABEMPRESA ");

// The first row of the statement, if any.
bool readFirst(Connection &connection, const NamedStatement &statement, PadEntityType &type)
{
    RowCursor cursor(connection, statement);
    cursor.open();
    if (!cursor.next())
        return false;
    type.tipo = cursor.text(cursor.column(u"TIPO"));
    type.cgc = EntityGroup::cnpjOf(cursor.text(cursor.column(u"CGC")));
    return true;
}

// The entities of the run, read in their table's order; built from integer codes only.
QString members(const PadRunEntity &entity)
{
    return entity.isGroup() ? EntityGroup::memberCondition(entity.code) : entity.filter;
}

NamedStatement firstStatement(const PadRunEntity &entity)
{
    if (entity.isGroup())
        return {columns + QStringLiteral("WHERE tipo = 1 ") + members(entity), {}};
    return {columns + QStringLiteral("WHERE EMPRESA = :EMPRESA "),
            {{QStringLiteral("EMPRESA"), Value(entity.code)}}};
}

} // namespace

PadEntityType PadEntityType::lookUp(Connection &connection, const PadRunEntity &entity,
                                    Fallback fallback)
{
    PadEntityType type;
    if (readFirst(connection, firstStatement(entity), type) || fallback == Fallback::None)
        return type;
    readFirst(connection, {columns + QStringLiteral("WHERE tipo <> 1 ") + members(entity), {}},
              type);
    return type;
}
