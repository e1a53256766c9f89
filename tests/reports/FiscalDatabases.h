#pragma once

#include "FixtureDatabase.h"

#include <QStringList>

#include <memory>

class Tdm;

// The three databases of the fiscal statements as Tdm's connections see them: the current
// accounting year, its previous-year twin (or none: that connection then fails to attach, as
// when the file is missing) and the PCASP database.
class FiscalDatabases
{
public:
    enum class PreviousYear { Present, Absent };

    // The data scripts of tests/fixtures that fill the current year and the previous year.
    explicit FiscalDatabases(const QStringList &dataScripts = {},
                             PreviousYear previousYear = PreviousYear::Present,
                             const QStringList &previousYearScripts = {});

    FixtureDatabase &current() { return m_current; }
    // Only with PreviousYear::Present.
    FixtureDatabase &previous() { return *m_previous; }
    FixtureDatabase &pcasp() { return m_pcasp; }

    // Points the three connections of dm at these databases at every attach.
    void attach(Tdm &dm);

private:
    FixtureDatabase m_current;
    std::unique_ptr<FixtureDatabase> m_previous;
    FixtureDatabase m_pcasp;
    QString m_missingPrevious;
};
