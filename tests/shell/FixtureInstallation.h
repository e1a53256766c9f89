#pragma once

#include <QString>
#include <QStringList>

// An installation of the accounting product built from the fixture scripts, in local mode: the
// program's folder with its VESKA.INI (section VESKA: ano, Caminho_Base_Dados) and the data
// root <root>/VESKA_8/Cidades/FIXTURE/, whose yearly folders ARQ<year> hold the database files
// VESKA<year>.FDB, plus <root>/VESKA_8/QUIMEL/TCE_PCASP.FDB on request. The databases are
// created with the accounting product's account (their owner), forced writes off.
class FixtureInstallation
{
public:
    enum class Databases { Drop, Keep };

    FixtureInstallation(const QString &programFolder, const QString &root,
                        const QString &fixturesFolder, Databases databases = Databases::Drop);
    ~FixtureInstallation();
    FixtureInstallation(const FixtureInstallation &) = delete;
    FixtureInstallation &operator=(const FixtureInstallation &) = delete;

    QString programFolder() const { return m_programFolder; }
    QString dataFolder() const { return m_dataFolder; }

    // Sets a key of section VESKA of the program's VESKA.INI.
    void setIniValue(const QString &key, const QString &value);
    // Creates ARQ<year>/VESKA<year>.FDB from schema.sql and the data scripts; returns its path.
    QString createYearDatabase(const QString &year, const QStringList &dataScripts = {});
    QString createPcaspDatabase();
    // Runs statements on an existing database of the installation.
    void run(const QString &databasePath, const QString &script);

private:
    QString createDatabase(const QString &path, const QStringList &scripts);

    QString m_programFolder;
    QString m_dataFolder;
    QString m_quimelFolder;
    QString m_fixturesFolder;
    Databases m_databases;
    QStringList m_created;
};
