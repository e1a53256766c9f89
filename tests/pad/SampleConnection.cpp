/*
 * Builds a new sample municipality database at the given scale in a fresh temporary folder and
 * returns a connection set up for it, owned by the caller.
 */
#include "SampleConnection.h"

#include "TestEnvironment.h"

#include "SampleDatabase.h"

#include "platform/db/Connection.h"

std::unique_ptr<Connection> SampleConnection::open(const SampleScale &scale)
{
    const QString path = TestEnvironment::newFolder() + QStringLiteral("/SAMPLE.FDB");
    SampleDatabase(QStringLiteral(ZOBRIA_SCHEMA_SCRIPT), QStringLiteral(ZOBRIA_DEMO_DIR))
            .create(path, scale);
    ConnectionParameters parameters;
    parameters.database = path;
    parameters.user = QStringLiteral("MXQVESKA8");
    return std::make_unique<Connection>(parameters);
}
