/*
 * Writes in-app events to the event journal and keeps the newest in memory behind a mutex. The
 * device id is set once in the constructor, so reading it needs no lock.
 */
#include "sdk/attribution/AttributionService.h"

#include <cstdint>
#include <cstdio>
#include <random>

#include "sdk/analytics/EventJournal.h"

namespace sdk::attribution {

namespace {
// Two 64-bit halves drawn once per world, written the way the service writes its ids.
std::string NewDeviceId() {
    std::random_device device;
    // Two draws make the 64-bit seed, the first in the upper half.
    std::mt19937_64 random((static_cast<std::uint64_t>(device()) << 32) ^ device());
    char text[40];
    // Zero padding makes each half 16 digits, so the id is always 33 characters and fits the
    // buffer.
    std::snprintf(text, sizeof text, "%016llx-%016llx", static_cast<unsigned long long>(random()),
                  static_cast<unsigned long long>(random()));
    return text;
}
}  // namespace

AttributionService::AttributionService(engine::Runtime&) : deviceId_(NewDeviceId()) {}

AttributionService& AttributionService::Current() {
    return engine::Runtime::Current().Module<AttributionService>();
}

void AttributionService::SendEvent(std::string_view name, const std::map<std::string, std::string>& values) {
    nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
    // The map is sorted, so parameters are journaled in key order.
    for (const auto& [key, value] : values) parameters[key] = value;
    EventJournal::Append("attribution", "event", name, parameters);
    // Taken after the journal write, so Events does not wait for the disk.
    std::lock_guard lock(mutex_);
    events_.push_back({std::string(name), values});
    if (events_.size() > kKeptEvents) events_.pop_front();
}

std::vector<InAppEvent> AttributionService::Events() const {
    std::lock_guard lock(mutex_);
    return {events_.begin(), events_.end()};
}

}  // namespace sdk::attribution
