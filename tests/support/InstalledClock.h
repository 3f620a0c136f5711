#pragma once
#include <memory>
#include <utility>

#include "engine/time/WallClock.h"

namespace lumora_test {

// Installs a wall clock for one test and puts the previous one back, also when an assertion
// ends the test early: the wall clock is process-wide.
class InstalledClock {
public:
    explicit InstalledClock(std::shared_ptr<engine::WallClock> clock)
        : previous_(engine::WallClock::Install(std::move(clock))) {}
    ~InstalledClock() { engine::WallClock::Install(previous_); }
    InstalledClock(const InstalledClock&) = delete;
    InstalledClock& operator=(const InstalledClock&) = delete;

private:
    std::shared_ptr<engine::WallClock> previous_;
};

}  // namespace lumora_test
