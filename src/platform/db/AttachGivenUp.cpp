#include "platform/db/AttachGivenUp.h"

AttachGivenUp::AttachGivenUp(const QString &database)
    : std::runtime_error(("Attach given up before the server answered: " + database).toStdString())
    , m_database(database)
{ }
