#pragma once
#include <string>
#include <string_view>

namespace engine {

// The game's preferences: one PreferencesStore over "prefs.json" in the data folder, held by the
// current world. The store is read at a world's first use and again whenever DataFolder::Set has
// moved the folder since; values set and not saved are dropped with the old folder or the world,
// as on a device when the app is killed.
class PlayerPrefs {
public:
    [[nodiscard]] static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    [[nodiscard]] static float GetFloat(std::string_view key, float defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    [[nodiscard]] static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);
    [[nodiscard]] static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes the values to disk; false (and logged) when that fails.
    static bool Save();
    // Why the last save could not write the file; empty once one has succeeded. While it is set,
    // progress since the last good save lives only in memory.
    [[nodiscard]] static std::string SaveError();

    static constexpr const char* kFileName = "prefs.json";
};

}  // namespace engine
