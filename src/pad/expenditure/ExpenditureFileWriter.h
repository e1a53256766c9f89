#pragma once

#include "pad/PadFileWriter.h"
#include "pad/PadFinding.h"

struct PadRun;

// What the three expenditure-execution writers share: the run they write for and where a
// commitment number that does not fit is reported.
class ExpenditureFileWriter : public PadFileWriter
{
public:
    ExpenditureFileWriter(const PadRun &run, PadFindingSink findings)
        : m_run(run)
        , m_findings(std::move(findings))
    { }

protected:
    const PadRun &m_run;
    PadFindingSink m_findings;
};
