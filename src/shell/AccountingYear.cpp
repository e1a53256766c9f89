#include "AccountingYear.h"

#include "platform/db/NamedStatement.h"
#include "platform/db/RowCursor.h"

QString AccountingYear::read(Connection &connection)
{
    RowCursor cursor(connection, {QStringLiteral("select MEXER from CADCLI"), {}});
    cursor.open();
    const QString year = cursor.next() ? cursor.text(0) : QString();
    cursor.close();
    return year;
}
