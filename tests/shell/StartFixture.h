#pragma once

#include "FixtureInstallation.h"
#include "ProgramStart.h"
#include "RecordingMessageSink.h"

#include "googletest.h"

#include <QObject>

#include <memory>

// A fixture installation of year 2019 whose program folder is the program's folder for the
// test, the data modules of the start, and a message sink that records what the user sees.
class StartFixture : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The messages shown so far, as "caption|text".
    QStringList shown() const;

    // The context of the test's timers: a timer left pending ends with the test.
    QObject timers;
    std::unique_ptr<FixtureInstallation> installation;
    std::unique_ptr<ProgramStart> start;
    std::unique_ptr<RecordingMessageSink> sink;
};
