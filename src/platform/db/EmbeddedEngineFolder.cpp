#include "platform/db/EmbeddedEngineFolder.h"

#include <QDir>
#include <QFileInfo>

namespace {

const char *const engineVariable = "FIREBIRD";

} // namespace

QString EmbeddedEngineFolder::beside(const QString &programFolder)
{
    return QDir(programFolder).absoluteFilePath(QStringLiteral("firebird"));
}

bool EmbeddedEngineFolder::useBeside(const QString &programFolder)
{
    const QString folder = beside(programFolder);
    if (qEnvironmentVariableIsSet(engineVariable)
        || !QFileInfo(folder + QStringLiteral("/firebird.conf")).isFile())
        return false;
    // The engine loads its character-set module only from inside the folder it was given, and
    // compares the module's real path: a folder reached through a link is named by its own.
    return qputenv(engineVariable, QFile::encodeName(QFileInfo(folder).canonicalFilePath()));
}
