/*
 * Keeps the process-wide wall clock behind a mutex, creating the system one on first use, and
 * reads the local zone offset from the C library.
 */
#include "engine/time/WallClock.h"

#include <ctime>
#include <mutex>

namespace engine {
namespace {
std::mutex g_mutex;
std::shared_ptr<WallClock> g_clock;
}  // namespace

std::chrono::minutes SystemWallClock::LocalOffset() const {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // tm_gmtoff is in seconds east of UTC, daylight saving included: 19800 gives 330 minutes.
    return std::chrono::minutes(local.tm_gmtoff / 60);
}

WallClock& WallClock::Current() {
    std::lock_guard lock(g_mutex);
    if (!g_clock) g_clock = std::make_shared<SystemWallClock>();
    return *g_clock;
}

std::shared_ptr<WallClock> WallClock::Install(std::shared_ptr<WallClock> clock) {
    std::lock_guard lock(g_mutex);
    // Null if no clock was made yet; handing that back to Install later yields a system clock.
    auto previous = std::move(g_clock);
    g_clock = clock ? std::move(clock) : std::make_shared<SystemWallClock>();
    return previous;
}

}  // namespace engine
