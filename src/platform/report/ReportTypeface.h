#pragma once

#include <QString>

// The face every report text is laid out, painted and embedded with. The reports ask for Arial;
// left to the system's font configuration that name resolves to whatever face the machine has
// (a wider one on a bare system, another where a printer package brought its own), so lines wrap
// and cut differently from machine to machine. The metric-compatible face of Debian's
// fonts-liberation2 is therefore read from its files at first use and stands for Arial everywhere.
class ReportTypeface
{
public:
    // The family to ask Qt for when a report text asks for the given one.
    static QString resolve(const QString &family);

    // The family read from the package's files; empty when they were not found.
    static QString loadedFamily();
};
