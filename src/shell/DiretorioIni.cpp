#include "DiretorioIni.h"

#include "platform/fs/WindowsPath.h"
#include "platform/ini/IniFile.h"
#include "platform/text/Delphi.h"
#include "shell/LeVariavelAmbiente.h"
#include "shell/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

std::function<void()> &ativaAppExceptionHook()
{
    static std::function<void()> hook;
    return hook;
}

void ativaAppException()
{
    const QString executable
            = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    if (Delphi::Trim(executable).toLower() != QLatin1String("kvo_servidor")
        && ativaAppExceptionHook())
        ativaAppExceptionHook()();
}

// %APPDATA%\Meridia\VESKA_8\ with the separator that APPDATA uses; empty without APPDATA.
QString perUserFolder()
{
    const QString appData = LeVariavelAmbiente(QStringLiteral("APPDATA"));
    if (Delphi::Trim(appData).isEmpty())
        return {};
    const QString separator = appData.contains(u'/') ? QStringLiteral("/") : QStringLiteral("\\");
    return appData + separator + QStringLiteral("Meridia") + separator + QStringLiteral("VESKA_8")
           + separator;
}

bool terminalServices(const QString &programFolder)
{
    const IniFile ini(programFolder + QStringLiteral("VESKA.INI"));
    return Delphi::Trim(ini.ReadString(QStringLiteral("VESKA"), QStringLiteral("TERMINAL_SERVICES"),
                                       QStringLiteral("N")))
           == u'S';
}

bool fileExists(const QString &path)
{
    return QFileInfo(WindowsPath::toLocal(path)).isFile();
}

} // namespace

QString DiretorioIni(const QString &NomeIni, bool ForcaCopia)
{
    ativaAppException();
    const QString programFolder = ProgramFolder::path();
    const QString userFolder = perUserFolder();
    if (userFolder.isEmpty() || !terminalServices(programFolder))
        return programFolder;
    if (!fileExists(userFolder + NomeIni) || ForcaCopia) {
        if (!QDir().mkpath(WindowsPath::toLocal(userFolder))
            || !QFile::copy(WindowsPath::toLocal(programFolder + NomeIni),
                            WindowsPath::toLocal(userFolder + NomeIni)))
            return programFolder;
    }
    return fileExists(userFolder + NomeIni) ? userFolder : programFolder;
}

void setAtivaAppExceptionHook(std::function<void()> hook)
{
    ativaAppExceptionHook() = std::move(hook);
}
