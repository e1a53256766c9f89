#include "RetornaCaminho.h"

#include "platform/fs/WindowsPath.h"
#include "platform/ini/IniFile.h"
#include "shell/DiretorioIni.h"
#include "shell/FolderCreationError.h"
#include "shell/LocationTable.h"

#include <QDir>
#include <QFileInfo>

namespace {

void ensureFolder(const QString &folder, LocationTable::Creation creation)
{
    const QString local = WindowsPath::toLocal(folder);
    if (QFileInfo(local).isDir())
        return;
    const bool created = creation == LocationTable::Creation::AllLevels ? QDir().mkpath(local)
                                                                        : QDir().mkdir(local);
    if (!created)
        throw FolderCreationError(folder);
}

} // namespace

QString RetornaCaminho(const QString &Codigo)
{
    const IniFile ini(DiretorioIni(QStringLiteral("VESKA.INI"), false)
                      + QStringLiteral("veska.ini"));
    const LocationTable::Location location = LocationTable(VeskaSettings::read(ini)).find(Codigo);
    if (location.creation != LocationTable::Creation::None)
        ensureFolder(location.folderToCreate, location.creation);
    return location.path;
}
