#include "framework/Busy.h"

#include <chrono>
#include <future>

namespace {

BusyWaitHook g_hook = nullptr;
constexpr std::chrono::milliseconds kPumpEvery{10};

} // namespace

void SetBusyWaitHook(BusyWaitHook hook) {
    g_hook = hook;
}

int RunWhileWindowWaits(const std::function<int()>& work) {
    std::future<int> result = std::async(std::launch::async, work);
    while (result.wait_for(kPumpEvery) != std::future_status::ready) {
        if (g_hook != nullptr)
            g_hook();
    }
    return result.get();
}
