// Fuzzes the quick JSON reader against the general parser: whatever the quick reader accepts must
// be exactly the tree the general parser builds from the same text (compared in the library's form,
// which also checks the document's own copy back to it).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/content/QuickJsonReader.h"
#include "tests/support/SameKinds.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::JsonDocument quick;
    if (!engine::QuickJsonReader::Read(text, {32, 100'000, 4096}, quick)) return 0;
    nlohmann::json general = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (general.is_discarded() || !lumora_test::SameKinds(general, quick.Root().ToJson())) __builtin_trap();
    return 0;
}
