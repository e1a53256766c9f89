#pragma once

#include "PadRunHarness.h"

#include "pad/PadFileFrame.h"

#include <QList>

// A frame over the run harness's database that keeps the findings it logs.
struct PadFrameFindings
{
    PadRunHarness run;
    QList<PadFinding> findings;
    PadFileFrame frame {run.runValue, run.database.connection(), run.observer,
                        [this](const PadFinding &finding) {
                            findings.append(finding);
                        }};
};
