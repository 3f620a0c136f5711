#pragma once
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Runtime.h"

namespace sdk::attribution {

struct InAppEvent {
    std::string name;
    std::map<std::string, std::string> values;
    bool operator==(const InAppEvent&) const = default;
};

// The simulated attribution service of one world: in-app events, a name with a map of text to
// text, kept in memory for tests and appended to the event journal.
class AttributionService final : public engine::RuntimeModule {
public:
    explicit AttributionService(engine::Runtime&);
    [[nodiscard]] static AttributionService& Current();

    // The id this install is known by to the attribution service, the same for every call in
    // a world; other services use it to join their records with the attribution ones.
    [[nodiscard]] const std::string& DeviceId() const noexcept { return deviceId_; }

    void SendEvent(std::string_view name, const std::map<std::string, std::string>& values);
    [[nodiscard]] std::vector<InAppEvent> Events() const;

private:
    std::string deviceId_;
    mutable std::mutex mutex_;
    std::vector<InAppEvent> events_;
};

}  // namespace sdk::attribution
