#pragma once

#include <QString>

// The folder texts of a run: typed with or without a closing separator, written with one.
class OutputFolder
{
public:
    // The text without its closing separator; a text not ending in one is trimmed instead.
    static QString withoutSeparator(const QString &typed);
    // The folder followed by its separator: "/" for a path of this machine's kind, "\"
    // otherwise, so a Linux folder does not end in "/\".
    static QString withSeparator(const QString &folder);
    static bool exists(const QString &folder);
};
