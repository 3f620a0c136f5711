#pragma once
#include <cstddef>
#include <deque>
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
// text, appended to the event journal; the newest stay in memory too, for tests, in a window
// of fixed size so that a long run does not grow without end.
class AttributionService final : public engine::RuntimeModule {
public:
    // How many of the newest events Events() still sees.
    static constexpr std::size_t kKeptEvents = 1024;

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
    std::deque<InAppEvent> events_;
};

}  // namespace sdk::attribution
