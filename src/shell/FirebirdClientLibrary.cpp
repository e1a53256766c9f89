#include "FirebirdClientLibrary.h"

#include <QLibrary>

namespace {

const QString builtInDefault = QStringLiteral("fbclient");
constexpr int clientMajorVersion = 2;

} // namespace

QString FirebirdClientLibrary::s_defaultName = builtInDefault;

QString FirebirdClientLibrary::choose(const QString &dll)
{
    if (!dll.isEmpty() && isLoadable(dll))
        return dll;
    return s_defaultName;
}

bool FirebirdClientLibrary::isLoadable(const QString &name)
{
    QLibrary library(name);
    if (library.load())
        return true;
    library.setFileNameAndVersion(name, clientMajorVersion);
    return library.load();
}

bool FirebirdClientLibrary::defaultIsLoadable()
{
    return isLoadable(s_defaultName);
}

QString FirebirdClientLibrary::defaultName()
{
    return s_defaultName;
}

void FirebirdClientLibrary::setDefaultName(const QString &name)
{
    s_defaultName = name;
}

void FirebirdClientLibrary::resetDefaultName()
{
    s_defaultName = builtInDefault;
}
