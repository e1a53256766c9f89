#pragma once

#include <QString>

// The December files of the closed previous year that the next year's PAD run reads back
// (EMPENHO, LIQUIDAC, PAGAMENT, BAL_REC, RECEITA and BVER_ENC of entity 1), written by the
// program's own PAD run on that year's database into the previous-year folder.
class SamplePreviousYearFiles
{
public:
    SamplePreviousYearFiles(const QString &databasePath, const QString &year);

    // Writes the files into folder (ending with "/"); the run's error log goes to logFolder.
    void write(const QString &folder, const QString &logFolder) const;

private:
    QString m_databasePath;
    QString m_year;
};
