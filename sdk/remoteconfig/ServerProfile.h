#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "sdk/core/ServiceWorker.h"

namespace sdk::remoteconfig {

// The server side of the simulated remote-configuration service: the key/value pairs it
// hands out and how it answers a fetch. A JSON document:
//   {"outcome": "success" | "failure" | "throttled" | "pending", "latency": seconds,
//    "throttleSeconds": seconds, "callbacks": "worker" | "inline", "values": {"key": "text" or number}}
// Shipped profiles live in the content folder under sdk/remote-config/<name>.json.
struct ServerProfile {
    enum class Outcome { Success, Failure, Throttled, Pending };

    std::string name = "unset";
    Outcome outcome = Outcome::Success;
    double latency = 0;  // seconds of unscaled world time before a request is answered
    double throttleSeconds = 3600;
    CallbackMode callbacks = CallbackMode::Worker;
    std::map<std::string, std::string> values;

    [[nodiscard]] static std::optional<ServerProfile> Parse(std::string_view text, std::string_view name,
                                                            std::string& error);
    // A file path, or the name of a shipped profile (letters, digits, '-' and '_' only).
    [[nodiscard]] static std::optional<ServerProfile> Load(std::string_view fileOrName, std::string& error);

    // The profile the runner chose for this process (`--remote-config`); worlds made afterwards
    // start their service with it. Without a choice a world's server sets no keys.
    static void Select(std::optional<ServerProfile> profile);
    [[nodiscard]] static std::optional<ServerProfile> Selected();
};

}  // namespace sdk::remoteconfig
