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

// The entity filter is built from integer codes only.
NamedStatement firstStatement(const PadRunEntity &entity)
{
    if (entity.isGroup())
        return {columns + entity.join + QStringLiteral(" WHERE tipo = 1 ") + entity.filter, {}};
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
    readFirst(connection,
              {columns + entity.join + QStringLiteral(" WHERE tipo <> 1 ") + entity.filter, {}},
              type);
    return type;
}
