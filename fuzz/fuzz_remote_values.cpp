// Fuzzes the copy of remote-configuration values: the input is split on NUL bytes into the
// values of the four keys, in registration order.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/testing/TestWorld.h"
#include "game/services/FirebaseRemoteConfigManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static auto* world = new engine::testing::TestWorld();
    std::vector<std::string> values(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) values.emplace_back();
        else values.back() += static_cast<char>(data[i]);
    }
    const auto defaults = FirebaseRemoteConfigManager::SetupDefaultConfigs();
    // Each input runs in a world of its own, so it starts from the initial values.
    engine::Runtime input;
    FirebaseRemoteConfigManager::SetupRemoteConfigs(true, [&](std::string_view key) {
        for (std::size_t i = 0; i < defaults.size() && i < values.size(); ++i)
            if (defaults[i].first == key) return values[i];
        return std::string();
    });
    // Whatever was copied, the play order the game reads is never empty.
    if (FirebaseRemoteConfigManager::PlayOrder().empty()) __builtin_trap();
    world->log().Clear();
    return 0;
}
