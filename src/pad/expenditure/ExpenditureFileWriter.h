#pragma once

#include "ExpenditureSettings.h"
#include "PadFinding.h"

#include "pad/PadFileWriter.h"

// What the three expenditure-execution writers share: the run's settings and where a
// commitment number that does not fit is reported.
class ExpenditureFileWriter : public PadFileWriter
{
public:
    ExpenditureFileWriter(const ExpenditureSettings &settings, PadFindingSink findings)
        : m_settings(settings)
        , m_findings(std::move(findings))
    { }

protected:
    ExpenditureSettings m_settings;
    PadFindingSink m_findings;
};
