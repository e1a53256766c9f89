#include "FixtureInstallation.h"

#include "DatabaseTemplates.h"

#include "shell/AccountingDatabase.h"

#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/ScriptRunner.h"
#include "platform/ini/IniFile.h"

#include <QDebug>
#include <QDir>

namespace {

QString withSlash(const QString &folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

} // namespace

FixtureInstallation::FixtureInstallation(const QString &programFolder, const QString &root,
                                         const QString &fixturesFolder, Databases databases)
    : m_programFolder(withSlash(programFolder))
    , m_dataFolder(withSlash(root) + QStringLiteral("VESKA_8/Cidades/FIXTURE/"))
    , m_quimelFolder(withSlash(root) + QStringLiteral("VESKA_8/QUIMEL/"))
    , m_fixturesFolder(withSlash(fixturesFolder))
    , m_databases(databases)
{
    QDir().mkpath(m_programFolder);
    QDir().mkpath(m_dataFolder);
    setIniValue(QStringLiteral("Caminho_Base_Dados"), m_dataFolder);
}

FixtureInstallation::~FixtureInstallation()
{
    if (m_databases == Databases::Keep)
        return;
    for (const QString &path : std::as_const(m_created)) {
        try {
            Connection(AccountingDatabase::parameters(path)).dropDatabase();
        } catch (const DatabaseError &error) {
            qWarning() << "Dropping" << path << "failed:" << error.message();
        }
    }
}

void FixtureInstallation::setIniValue(const QString &key, const QString &value)
{
    IniFile ini(m_programFolder + QStringLiteral("VESKA.INI"));
    if (!ini.WriteString(QStringLiteral("VESKA"), key, value))
        qFatal("Cannot write VESKA.INI: %s", qPrintable(ini.errorString()));
}

QString FixtureInstallation::createYearDatabase(const QString &year, const QStringList &dataScripts)
{
    const QString folder = m_dataFolder + QStringLiteral("ARQ") + year + u'/';
    QDir().mkpath(folder);
    return createDatabase(folder + QStringLiteral("VESKA") + year + QStringLiteral(".FDB"),
                          QStringList {QStringLiteral("schema.sql")} + dataScripts);
}

QString FixtureInstallation::createPcaspDatabase()
{
    QDir().mkpath(m_quimelFolder);
    return createDatabase(m_quimelFolder + QStringLiteral("TCE_PCASP.FDB"), {});
}

void FixtureInstallation::run(const QString &databasePath, const QString &script)
{
    Connection connection(AccountingDatabase::parameters(databasePath));
    ScriptRunner(connection).run(script);
}

QString FixtureInstallation::createDatabase(const QString &path, const QStringList &scripts)
{
    QStringList files;
    for (const QString &script : scripts)
        files.append(m_fixturesFolder + script);
    DatabaseTemplates::create(path, files, AccountingDatabase::parameters(path));
    m_created.append(path);
    return path;
}
