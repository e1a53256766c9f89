#pragma once

#include <QString>

// The Firebird client library of this machine. Key DLL of VESKA.INI names the client library
// the accounting product installed ("gds32.DLL", "fbclient.dll" on Windows); when it names a
// library that loads here it is the one chosen, otherwise this machine's own client.
class FirebirdClientLibrary
{
public:
    // DLL when it names a loadable library, otherwise the default client's name.
    static QString choose(const QString &dll);
    static bool isLoadable(const QString &name);
    // True when the default client library loads.
    static bool defaultIsLoadable();

    // The default client ("fbclient", major version 2); tests name a missing one.
    static QString defaultName();
    static void setDefaultName(const QString &name);
    static void resetDefaultName();

private:
    static QString s_defaultName;
};
