#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <QApplication>

namespace {

class RunFolderEnvironment : public testing::Environment
{
public:
    void SetUp() override { TestEnvironment::setUp(); }
    void TearDown() override { TestEnvironment::tearDown(); }
};

} // namespace

int main(int argc, char *argv[])
{
    // Tests never need a display; a developer may still override the platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    testing::AddGlobalTestEnvironment(new RunFolderEnvironment);
    return RUN_ALL_TESTS();
}
