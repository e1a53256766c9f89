#pragma once

#include <QString>
#include <QStringList>

#include <ostream>
#include <vector>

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

// One run of each headless driver on the sample's January (the PAD files of entity 1, its
// LicitaCon files, the education and health annexes, the RREO 3 and the RGF 1), for the tests
// that show every driver does the same: the drivers' programs given.
inline std::vector<DriverRun> oneRunOfEachDriver(const QString &padRun, const QString &licitaconRun,
                                                 const QString &reportRun)
{
    return {DriverRun {"Pad", padRun, {"--entity", "1", "--month", "1"}, "--folder", "--output"},
            DriverRun {"Licitacon",
                       licitaconRun,
                       {"--entity", "1", "--end", "31/12/2019"},
                       "--folder",
                       "--output"},
            DriverRun {"EducationAndHealthAnnexes", reportRun, {}, "--program", "--folder"},
            DriverRun {"Rreo3", reportRun, {"--report", "rreo3"}, "--program", "--folder"},
            DriverRun {"Rgf1", reportRun, {"--rgf1", "01"}, "--program", "--folder"}};
}
