#include "KovalParamIni.h"

#include "RetornaCaminho.h"

#include "platform/ini/IniFile.h"
#include "platform/text/InOutError.h"

namespace {

const QString secaoKoval = QStringLiteral("KOVAL");

} // namespace

QString KovalParamIni::path()
{
    return RetornaCaminho(QStringLiteral("D")) + QStringLiteral("KOVALPARAM.INI");
}

QString KovalParamIni::read(const QString &key)
{
    return IniFile(path()).ReadString(secaoKoval, key, QString());
}

void KovalParamIni::write(const QString &key, const QString &value)
{
    IniFile ini(path());
    if (!ini.WriteString(secaoKoval, key, value))
        throw InOutError(ini.errorString());
}
