#include "ProgramFolder.h"

#include <QCoreApplication>

QString ProgramFolder::s_override;

QString ProgramFolder::path()
{
    const QString folder
            = s_override.isEmpty() ? QCoreApplication::applicationDirPath() : s_override;
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

void ProgramFolder::setPath(const QString &folder)
{
    s_override = folder;
}

void ProgramFolder::reset()
{
    s_override.clear();
}
