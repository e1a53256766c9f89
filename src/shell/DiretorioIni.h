#pragma once

#include <QString>

#include <functional>

// The folder, ending with a separator, that holds the configuration file NomeIni in force: the
// program's folder, or in terminal-services mode (TERMINAL_SERVICES=S in the program's
// VESKA.INI) the per-user folder %APPDATA%\Meridia\VESKA_8\, into which the program's copy is
// copied when the user has none (an existing copy is never overwritten; ForcaCopia asks for the
// copy even when one exists). Whenever the per-user copy cannot be made or found, the program's
// folder. The per-user folder is returned as built from APPDATA; open files in it through
// WindowsPath::toLocal().
QString DiretorioIni(const QString &NomeIni, bool ForcaCopia);

// Called by DiretorioIni on every call, except in the executable "kvo_servidor"; the user
// interface sets it to AtivaAppException so the global exception handler is in place from the
// first connection on.
void setAtivaAppExceptionHook(std::function<void()> hook);
