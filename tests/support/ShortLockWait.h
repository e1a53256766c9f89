#pragma once

#include "platform/ini/IniFile.h"
#include "shell/LockWaitSeconds.h"

#include <QString>

// The program's wait for a record another user holds cut to a few seconds (two unless given) in
// the KOVALPARAM.INI given, so that a test that lets the wait run out is quick; put back to the
// default's value when the scope ends (an empty value would be named in the log as out of range).
class ShortLockWait
{
public:
    explicit ShortLockWait(const QString &kovalParamIni, int seconds = 2)
        : m_ini(kovalParamIni)
    {
        write(QString::number(seconds));
    }
    ~ShortLockWait() { write(QString::number(LockWaitSeconds::defaultSeconds)); }
    ShortLockWait(const ShortLockWait &) = delete;
    ShortLockWait &operator=(const ShortLockWait &) = delete;

private:
    void write(const QString &value)
    {
        if (!m_ini.WriteString(QStringLiteral("KOVAL"), QStringLiteral("TEMPO_ESPERA_REGISTRO"),
                               value))
            throw std::runtime_error("KOVALPARAM.INI not written");
    }

    IniFile m_ini;
};
