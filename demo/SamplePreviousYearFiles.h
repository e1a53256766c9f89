#pragma once

#include <QString>

class Connection;
struct PadRunSettings;

// The December files of the closed previous year that the next year's PAD run reads back
// (BAL_REC, RECEITA and BVER_ENC of entity 1), written by the program's own PAD run on that
// year's database into the previous-year folder, with its BVMOVANT export and, in the subfolder
// BALANCETES, its bimonthly trial balances.
class SamplePreviousYearFiles
{
public:
    SamplePreviousYearFiles(const QString &databasePath, const QString &year);

    // Writes the files into folder (ending with "/"); the run's error log goes to logFolder.
    void write(const QString &folder, const QString &logFolder) const;

private:
    void writeBvmovAnt(Connection &connection, const QString &folder,
                       const QString &logFolder) const;
    void run(Connection &connection, const PadRunSettings &settings,
             const QString &logFolder) const;

    QString m_databasePath;
    QString m_year;
};
