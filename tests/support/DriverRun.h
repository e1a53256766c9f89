#pragma once

#include <QString>
#include <QStringList>

#include <ostream>

// One headless run of a table of driver runs: the program, its own arguments, and the options
// that take the workstation folder and the output folder (which differ between the drivers).
struct DriverRun
{
    const char *name;
    QString program;
    QStringList arguments;
    QString programOption;
    QString outputOption;

    friend void PrintTo(const DriverRun &run, std::ostream *os) { *os << run.name; }
};
