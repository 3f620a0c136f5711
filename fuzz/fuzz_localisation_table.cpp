// Fuzzes the localisation table: the input is the table's text, built and then looked up the
// way the game does, and read once more as a key=value file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/testing/TestWorld.h"
#include "game/localisation/ByteReader.h"
#include "game/localisation/Localization.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static auto* world = new engine::testing::TestWorld();
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (Localization::LoadCSV(text, false)) {
        const auto& languages = Localization::knownLanguages();
        // A loaded table has at least one language and a text array of that width for every key.
        if (!languages || languages->empty()) __builtin_trap();
        for (const auto& [key, texts] : Localization::dictionary()) {
            if (texts.size() != languages->size()) __builtin_trap();
            (void)Localization::Get(key);
            (void)Localization::GetWithFormat("[" + key + "]");
        }
        (void)Localization::Testlanguage();
    }
    ByteReader reader(text);
    (void)reader.ReadDictionary();
    world->log().Clear();
    return 0;
}
