#include "LockWaitSeconds.h"

#include "KovalParamIni.h"

#include "platform/ini/IniFile.h"

#include <QDebug>

namespace {

const QString section = QStringLiteral("KOVAL");
const QString key = QStringLiteral("TEMPO_ESPERA_REGISTRO");

// Each wait reads the setting again: a value already named is not named at every write.
void nameOnce(const QString &value)
{
    static QString named;
    static bool anyNamed = false;
    if (anyNamed && named == value)
        return;
    named = value;
    anyNamed = true;
    qWarning().noquote() << QStringLiteral("%1=\"%2\" em KOVALPARAM.INI não é um número inteiro "
                                           "de segundos de 1 a %3; a espera por um registro em "
                                           "uso é de %4 segundos.")
                                    .arg(key, value)
                                    .arg(LockWaitSeconds::ceiling)
                                    .arg(LockWaitSeconds::defaultSeconds);
}

} // namespace

std::optional<int> LockWaitSeconds::parse(const QString &text)
{
    bool number = false;
    const int seconds = text.trimmed().toInt(&number);
    if (!number || seconds < 1 || seconds > ceiling)
        return std::nullopt;
    return seconds;
}

int LockWaitSeconds::read()
{
    try {
        const IniFile ini(KovalParamIni::path());
        if (!ini.ValueExists(section, key))
            return defaultSeconds;
        const QString value = ini.ReadString(section, key, QString());
        if (const std::optional<int> seconds = parse(value))
            return *seconds;
        nameOnce(value);
    } catch (const std::exception &error) {
        qWarning() << "Lock wait setting not read:" << error.what();
    }
    return defaultSeconds;
}
