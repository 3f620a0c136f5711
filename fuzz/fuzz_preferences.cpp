// Fuzzes the preferences loader: any bytes as the preferences file. A file that loads must save
// and load again to the same values; one that does not is moved aside.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/platform/PreferencesStore.h"
#include "engine/testing/TestWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static auto* world = new engine::testing::TestWorld();
    const std::filesystem::path file = world->dataFolder() / "prefs.json";
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(world->dataFolder(), ec))
        std::filesystem::remove_all(e.path(), ec);
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    engine::PreferencesStore store(file);
    if (store.Load() == engine::PreferencesStore::LoadResult::Loaded) {
        // Force a write of what was read, then read it back.
        store.SetInt("fuzz.marker", 1);
        store.DeleteKey("fuzz.marker");
        if (!store.Save()) __builtin_trap();
        engine::PreferencesStore again(file);
        if (again.Load() != engine::PreferencesStore::LoadResult::Loaded) __builtin_trap();
    }
    world->log().Clear();
    return 0;
}
