#pragma once

#include <QString>

// Turns a path written for Windows (in VESKA.INI, KOVALPARAM.INI or built from their values)
// into a path of this machine. Every file or folder named by configuration is opened through
// toLocal(), so an installation may write "C:\VESKA_8\..." or "/srv/VESKA_8/..." alike.
//
// The mapping, in order:
// - backslashes become "/";
// - a prefix registered with mapPrefix() ("C:", "\\SRV\VESKA_8") is replaced by its local
//   folder; the longest registered prefix wins, compared without regard to case;
// - otherwise a drive ("C:") is dropped, so the rest hangs from the root, and a share
//   ("\\SRV\share") hangs from the root as "/SRV/share";
// - each name that does not exist as written is looked up among the existing names of its
//   folder without regard to case, as Windows compares file names; names still missing are
//   kept as written, so a file or folder about to be created gets the caller's spelling.
// A trailing separator is kept.
class WindowsPath
{
public:
    static QString toLocal(const QString &path);

    // Maps a drive or share prefix to a local folder, for example ("C:", "/srv/c").
    static void mapPrefix(const QString &windowsPrefix, const QString &localFolder);
    static void clearPrefixes();

private:
    static QString replacePrefix(const QString &slashed);
    static QString matchExistingNames(const QString &path);
};
