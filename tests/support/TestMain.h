#pragma once

#include "ModalWindows.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QtGlobal>

#include <type_traits>

// The body of a test executable's main: the Qt application of the given class (offscreen unless
// the developer chose another platform) exists before the tests run, and the run's temporary
// folder lives as long as the tests. With widgets, no test can end or hang with a modal window
// open (ModalWindows).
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
    if constexpr (std::is_base_of_v<QApplication, Application>)
        ModalWindows::installGuard();
    return RUN_ALL_TESTS();
}
