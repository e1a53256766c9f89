#include "FixtureDatabase.h"

#include "DatabaseTemplates.h"
#include "TestEnvironment.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/ScriptRunner.h"

#include <QDebug>

FixtureDatabase::FixtureDatabase(const QStringList &dataScripts, const QString &schemaScript)
    : m_path(TestEnvironment::newFolder() + QStringLiteral("/FIXTURE.FDB"))
    , m_connection(std::make_unique<Connection>(parametersFor(m_path)))
{
    QStringList scripts;
    const QString fixtures = TestEnvironment::fixturesFolder() + u'/';
    if (!schemaScript.isEmpty())
        scripts.append(fixtures + schemaScript);
    for (const QString &script : dataScripts)
        scripts.append(fixtures + script);
    DatabaseTemplates::create(m_path, scripts, parametersFor(m_path));
    m_connection->open();
}

FixtureDatabase::~FixtureDatabase()
{
    try {
        m_connection->dropDatabase();
    } catch (const DatabaseError &error) {
        qWarning() << "Dropping the fixture database failed:" << error.message();
    }
}

ConnectionParameters FixtureDatabase::parameters() const
{
    return m_connection->parameters();
}

void FixtureDatabase::run(const QString &script)
{
    ScriptRunner(*m_connection).run(script);
}

ConnectionParameters FixtureDatabase::parametersFor(const QString &databasePath)
{
    ConnectionParameters parameters;
    parameters.database = databasePath;
    parameters.user = QStringLiteral("SYSDBA");
    return parameters;
}
