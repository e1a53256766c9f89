// The main of the start tests: the same as the shared test main, but with the program's own
// application object, so that exceptions leaving an event handler reach the global handler
// exactly as in the program.
#include "TestEnvironment.h"

#include "shell/ZobriaApplication.h"

#include <gtest/gtest.h>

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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ZobriaApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZOBRIA"));
    testing::InitGoogleTest(&argc, argv);
    testing::AddGlobalTestEnvironment(new RunFolderEnvironment);
    return RUN_ALL_TESTS();
}
