#pragma once

#include "FiscalDatabases.h"

#include "platform/db/Decimal.h"
#include "platform/report/PageModel.h"
#include "shell/Tdm.h"

#include <QStringList>

class Report;

// The sample of tests/fixtures/annexes.sql (or of the given scripts) in the current year (and,
// when asked, the previous year), Tdm attached to it, and a print that lays the report out and
// keeps its pages.
class AnexoFixture
{
public:
    explicit AnexoFixture(FiscalDatabases::PreviousYear previous
                          = FiscalDatabases::PreviousYear::Absent,
                          const QStringList &scripts
                          = {QStringLiteral("basic.sql"), QStringLiteral("annexes.sql")});

    FiscalDatabases databases;
    Tdm dm;
    PageModel pages;

    void print(Report &report);
    // Every text of the laid-out pages, one per line.
    QString texts() const;
    // Writes the pages as PDF/A and xlsx into a new folder; returns the PDF's page count by
    // pdfinfo.
    int exportPages(const QString &baseName);
    QString lastSpreadsheet() const { return m_lastSpreadsheet; }
    // The texts of the last exported spreadsheet that read as amounts or percentages
    // ("10.883.802,94", "31,58"): each should have been written as a number.
    QStringList amountsStoredAsText() const;

private:
    QString m_lastSpreadsheet;
};

// 12.3456 as Decimal(123456, 4).
Decimal amount(const char *text);
