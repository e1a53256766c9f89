#include "DatabaseErrorExplanation.h"

#include "shell/DamagedDatabaseMessage.h"
#include "shell/MissingRightMessage.h"

#include "platform/db/DatabaseError.h"

void DatabaseErrorExplanation::install()
{
    DatabaseError::setExplainer(&DatabaseErrorExplanation::explain);
}

QString DatabaseErrorExplanation::explain(const DatabaseError &error, const QString &database)
{
    const QString missingRight = MissingRightMessage::explain(error, database);
    return missingRight.isEmpty() ? DamagedDatabaseMessage::explain(error, database) : missingRight;
}
