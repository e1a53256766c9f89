#include "platform/db/EngineSignalShutdown.h"

#include <ibase.h>

#include <atomic>
#include <mutex>

namespace {

std::atomic<bool> s_declined {false};

constexpr int shutdownConfirmed = 0;
constexpr int shutdownRefused = 1;

// Asked by the client library before it shuts down; a non-zero answer keeps it running.
int confirmShutdown(const int reason, const int, void *)
{
    if (reason != fb_shutrsn_signal || !s_declined.load())
        return shutdownConfirmed;
    return shutdownRefused;
}

} // namespace

void EngineSignalShutdown::setDeclined(bool declined)
{
    static std::once_flag registered;
    std::call_once(registered, [] {
        ISC_STATUS_ARRAY status = {};
        fb_shutdown_callback(status, confirmShutdown, fb_shut_confirmation, nullptr);
    });
    s_declined = declined;
}
