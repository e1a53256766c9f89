#pragma once

#include "pad/PadRunSettings.h"

#include <QString>

class Connection;

// The December files of the closed previous year that the next year's PAD run and the PAD
// screen's loads read back (EMPENHO, LIQUIDAC, PAGAMENT, BAL_REC, RECEITA, BVER_ENC and the
// register files of an owner), written by the program's own PAD run on that year's database
// into the previous-year folder, with its BVMOVANT export and, in the subfolder BALANCETES, its
// bimonthly trial balances.
class SamplePreviousYearFiles
{
public:
    SamplePreviousYearFiles(const QString &databasePath, const QString &year);

    // Writes the files of entity 1 into folder (ending with "/"); the run's error log goes to
    // logFolder.
    void write(const QString &folder, const QString &logFolder) const;
    // The same files of an entity or a group.
    void writeFor(GeraPadPor mode, int code, const QString &folder, const QString &logFolder) const;

private:
    void writeBvmovAnt(Connection &connection, GeraPadPor mode, int code, const QString &folder,
                       const QString &logFolder) const;

    QString m_databasePath;
    QString m_year;
};
