#pragma once

#include "googletest.h"

#include "FixtureInstallation.h"
#include "ProgramStart.h"
#include "RecordingMessageSink.h"

#include <memory>

// The sample year 2019 of the fixture installed as the program finds it, the data modules of the
// program's start, and a sink that records the messages the screens show.
class ProgramFixture : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<FixtureInstallation> installation;
    QString database;
    std::unique_ptr<RecordingMessageSink> sink;
    std::unique_ptr<ProgramStart> start;
};
