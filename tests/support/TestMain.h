#pragma once

#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <QtGlobal>

// The body of a test executable's main: the Qt application of the given class (offscreen unless
// the developer chose another platform) exists before the tests run, and the run's temporary
// folder lives as long as the tests.
template<typename Application>
int runTests(int argc, char *argv[], void (*configure)() = nullptr)
{
    class RunFolderEnvironment : public testing::Environment
    {
    public:
        void SetUp() override { TestEnvironment::setUp(); }
        void TearDown() override { TestEnvironment::tearDown(); }
    };

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    if (configure)
        configure();
    testing::InitGoogleTest(&argc, argv);
    testing::AddGlobalTestEnvironment(new RunFolderEnvironment);
    return RUN_ALL_TESTS();
}
