#pragma once

#include "TestEnvironment.h"

#include "SampleMunicipality.h"

#include <memory>

// The demo's sample municipality with one closed month, two entities and ten rows a month, built
// in a new folder (ending in "/") that programFolder receives: the sample that the headless runs'
// signal and previous-year tests share. Needs ZOBRIA_SCHEMA_SCRIPT and ZOBRIA_DEMO_DIR.
inline std::unique_ptr<SampleMunicipality> buildOneMonthSample(QString &programFolder)
{
    programFolder = TestEnvironment::newFolder() + u'/';
    auto sample = std::make_unique<SampleMunicipality>(
            programFolder, QStringLiteral(ZOBRIA_SCHEMA_SCRIPT), QStringLiteral(ZOBRIA_DEMO_DIR));
    sample->build({.months = 1, .entities = 2, .rowsPerMonth = 10});
    return sample;
}
