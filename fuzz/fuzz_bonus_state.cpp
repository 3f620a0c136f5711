// Fuzzes the saved bonus-level state: any text read as the stored form. A text that reads must
// write back to a text that reads to the same state.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/gameplay/LevelBonusSaveData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto state = LevelBonusSaveData::FromJson(text);
    if (!state) return 0;
    std::string written = state->ToJson();
    auto again = LevelBonusSaveData::FromJson(written);
    if (!again || again->ToJson() != written) __builtin_trap();
    return 0;
}
