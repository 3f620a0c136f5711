#pragma once
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// Int, float and string values by key, kept in memory and written to one JSON file on Save.
// A save replaces the file atomically, so a crash at any moment leaves the old file or the new
// one. Keys and strings are UTF-8. Meant for the main thread; the mutex only keeps a stray
// call from another thread from corrupting the map.
class PreferencesStore {
public:
    enum class LoadResult {
        Loaded,      // the file was read
        NoFile,      // there was no file: the store is empty
        MovedAside,  // the file was corrupt or unreadable: renamed with ".corrupt", store empty
    };

    explicit PreferencesStore(std::filesystem::path file);
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const noexcept { return path_; }

    // Replaces the values in memory with those of the file.
    LoadResult Load();
    // Writes the values to the file; false (and logged) when that fails, the values kept.
    bool Save();
    // Why the last save failed to write the file; empty once one succeeds (or before any).
    [[nodiscard]] std::string saveError() const;

    // A key that is missing or holds another type reads as `defaultValue`.
    [[nodiscard]] int GetInt(std::string_view key, int defaultValue = 0) const;
    [[nodiscard]] float GetFloat(std::string_view key, float defaultValue = 0) const;
    [[nodiscard]] std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    // A key or string that is not valid UTF-8 is refused with an error; the store is unchanged.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    [[nodiscard]] bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

private:
    using Value = std::variant<int, float, std::string>;

    void Set(std::string_view key, Value value);

    std::filesystem::path path_;
    mutable std::mutex mutex_;
    std::map<std::string, Value, std::less<>> values_;
    // Set when memory differs from the file, so that frequent saves (every pause) cost nothing
    // when nothing changed.
    bool dirty_ = false;
    std::string saveError_;
};

}  // namespace engine
