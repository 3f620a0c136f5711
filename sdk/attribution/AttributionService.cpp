#include "sdk/attribution/AttributionService.h"

#include "sdk/analytics/EventJournal.h"

namespace sdk::attribution {

AttributionService& AttributionService::Current() {
    return engine::Runtime::Current().Module<AttributionService>();
}

void AttributionService::SendEvent(std::string_view name, const std::map<std::string, std::string>& values) {
    nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
    for (const auto& [key, value] : values) parameters[key] = value;
    EventJournal::Append("attribution", "event", name, parameters);
    std::lock_guard lock(mutex_);
    events_.push_back({std::string(name), values});
}

std::vector<InAppEvent> AttributionService::Events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

}  // namespace sdk::attribution
