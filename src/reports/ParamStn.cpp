/*
 * Reads the first PARAMSTN row into a ParamStn and returns the default values when the table has
 * no row.
 */
#include "ParamStn.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"

ParamStn ParamStn::read(Connection &connection)
{
    Query query(connection, QStringLiteral("select * from PARAMSTN"));
    query.execute();
    ParamStn param;
    if (!query.next())
        return param;
    const auto text = [&query](QStringView column) {
        const Value value = query.value(column);
        // Nulls become empty strings and other values lose surrounding spaces before they reach
        // the fields.
        return value.isNull() ? QString() : value.toString().trimmed();
    };
    param = {text(u"IRRF"), text(u"PACS"), text(u"VERBAS"), text(u"PACS_RE_DESP"), text(u"CONTR")};
    query.close();
    return param;
}
