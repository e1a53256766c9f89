#include "BenchDatabase.h"

#include "shell/AccountingDatabase.h"
#include "shell/AccountingYear.h"
#include "shell/DatabaseFileProbe.h"
#include "shell/DatabaseOpenMessage.h"
#include "shell/ProgramFolder.h"
#include "shell/ProgramTermination.h"
#include "shell/RetornaCaminho.h"
#include "shell/Tdm.h"

#include "platform/db/Connection.h"
#include "platform/ini/IniFile.h"

#include <QDir>
#include <QFileInfo>

#include <stdexcept>

// A database file replaces what VESKA.INI would name; a server replaces the embedded engine.
// The folder made around a given file names the file's own year, read before the run's
// connection attaches, so that its year check compares like with like.
void BenchDatabase::open(const QString &databaseFile, const QString &server)
{
    if (!databaseFile.isEmpty() || !server.isEmpty()) {
        const QString database = path(databaseFile, server);
        checkOpens(database, databaseFile.isEmpty() ? DatabaseOpenMessage::yearSetting()
                                                    : QStringLiteral("opção --database"));
        if (!databaseFile.isEmpty())
            useFolderAround(databaseFile, yearOf(database));
        dm->Conexao.setBeforeConnect([database] {
            dm->Conexao.setParameters(AccountingDatabase::parameters(database));
        });
    }
    dm->MEXER = AccountingYear::read(dm->Conexao);
}

QString BenchDatabase::yearOf(const QString &database)
{
    Connection connection(AccountingDatabase::parameters(database));
    return AccountingYear::read(connection);
}

void BenchDatabase::useFolderAround(const QString &databaseFile, const QString &year)
{
    m_programFolder.emplace();
    QDir root = QFileInfo(databaseFile).absoluteDir();
    root.cdUp();
    IniFile ini(m_programFolder->filePath(QStringLiteral("VESKA.INI")));
    if (!ini.WriteString(QStringLiteral("VESKA"), QStringLiteral("Ano"), year)
        || !ini.WriteString(QStringLiteral("VESKA"), QStringLiteral("Caminho_Base_Dados"),
                            root.absolutePath() + u'/'))
        throw std::runtime_error(qPrintable(ini.errorString()));
    ProgramFolder::setPath(m_programFolder->path() + u'/');
}

// A database given on the command line that does not open ends the run as the program's own
// database would: the message says where it was looked for and why it did not open.
void BenchDatabase::checkOpens(const QString &database, const QString &setting)
{
    const QString what = QStringLiteral("Base de Dados");
    const DatabaseFileProbe probe = DatabaseFileProbe::probePath(database);
    if (probe.outcome() == DatabaseFileProbe::Outcome::Missing)
        throw ProgramTermination(1, DatabaseOpenMessage::missing(what, probe.database(), setting));
    if (probe.outcome() == DatabaseFileProbe::Outcome::NotOpened)
        throw ProgramTermination(1, DatabaseOpenMessage::notOpened(what, probe, setting));
}

// The database file, given or named by the folder's VESKA.INI, as the engine or the server opens
// it; the server runs on this machine, so the file's path is the same for it.
QString BenchDatabase::path(const QString &databaseFile, const QString &server)
{
    const QString file
            = databaseFile.isEmpty() ? configuredDatabase() : QDir(databaseFile).absolutePath();
    return server.isEmpty() ? file : server + u':' + file;
}

QString BenchDatabase::configuredDatabase()
{
    const IniFile ini(ProgramFolder::path() + QStringLiteral("VESKA.INI"));
    const QString year = ini.ReadString(QStringLiteral("VESKA"), QStringLiteral("ano"), QString());
    const QString database = RetornaCaminho(QStringLiteral("B")) + QStringLiteral("VESKA") + year
                             + QStringLiteral(".FDB");
    if (AccountingDatabase::isOnServer(database))
        throw std::runtime_error("--server needs a VESKA.INI in local mode");
    return AccountingDatabase::localPath(database);
}
