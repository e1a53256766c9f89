#include <gtest/gtest.h>

#include <ibase.h>

namespace {

// The embedded engine runs threads of its own inside the test process. Stopping it once the
// tests are over, while the process is still whole, keeps those threads from ending during the
// exit handlers, where the sanitizers' leak check suspends every thread and can meet one half
// gone. Registered before main, it is the last environment torn down.
class EngineShutdown : public testing::Environment
{
public:
    void TearDown() override { fb_shutdown(0, fb_shutrsn_app_stopped); }
};

[[maybe_unused]] testing::Environment *const registered =
    testing::AddGlobalTestEnvironment(new EngineShutdown);

} // namespace
