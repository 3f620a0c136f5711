#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/platform/StringFormat.h"

namespace engine {
class TextAsset;
}

// String hashing that also takes views, so that a lookup by a view allocates nothing.
struct LocalizationKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};
template <class V>
using LocalizationTable = std::unordered_map<std::string, V, LocalizationKeyHash, std::equal_to<>>;

// The game's texts: a table with one column per language, loaded from the text resource
// "Localization" on first use, with a one-language key=value file named after the language as
// its fallback. The state belongs to the current world.
//
// Texts come back as views into the tables; a view stays valid until the tables or the language
// change (a load, a selection, Set, ReplaceKey), so copy it to keep it longer.
class Localization {
public:
    using LoadFunction = std::function<std::optional<std::string>(const std::string& path)>;
    using OnLocalizeNotification = std::function<void()>;
    using Dictionary = LocalizationTable<std::vector<std::string>>;

    static constexpr std::string_view kLanguageKey = "Language";
    static constexpr std::string_view kTableName = "Localization";
    // The device languages the game knows, in the order they are tried.
    static constexpr std::string_view kKnownLanguages[] = {
        "English", "Vietnamese", "Russian", "Spanish", "French", "Japanese", "Korean", "Thai",
        "Arabic", "Chinese", "Portuguese", "German", "Italian", "Indonesian", "Turkish"};

    // Replaces the resources folder as the source of every text resource read here.
    static LoadFunction& loadFunction();
    // Raised after a table build, a language selection and a key=value table install.
    static OnLocalizeNotification& onLocalize();

    // The text of `key` in the current language; the key itself when no table has it; nothing
    // only when no table at all could be loaded.
    [[nodiscard]] static std::optional<std::string_view> Get(std::string_view key);
    // The text of `key` in the column named `lang`, without changing the current language.
    [[nodiscard]] static std::optional<std::string_view> Get(std::string_view key, std::string_view lang);
    [[nodiscard]] static std::optional<std::string_view> Localize(std::string_view key) { return Get(key); }
    // A copy of Get(key) for labels the game fills in code; the key itself without any data.
    [[nodiscard]] static std::string Text(std::string_view key) {
        auto text = Get(key);
        return std::string(text ? *text : key);
    }
    // Get(key) used as a composite format; a text the formatter rejects is logged and given as is.
    [[nodiscard]] static std::optional<std::string> Format(std::string_view key, std::span<const engine::FormatArg> parameters);
    template <class... Args>
    [[nodiscard]] static std::optional<std::string> Format(std::string_view key, const Args&... args) {
        const std::vector<engine::FormatArg> list{engine::FormatArg(args)...};
        return Format(key, std::span<const engine::FormatArg>(list));
    }
    // Every "[key]" in the text replaced by its lookup; a text without brackets is one key.
    [[nodiscard]] static std::optional<std::string> GetWithFormat(std::string_view contentFormat);
    [[nodiscard]] static bool Exists(std::string_view key);

    [[nodiscard]] static std::string language();
    static void SetLanguage(const std::string& value);
    [[nodiscard]] static const Dictionary& dictionary();
    static void SetDictionary(std::optional<Dictionary> table);
    [[nodiscard]] static const std::optional<std::vector<std::string>>& knownLanguages();
    [[nodiscard]] static constexpr bool isActive() noexcept { return true; }

    static void Reload();
    static void Set(const std::string& languageName, LocalizationTable<std::string> table);
    static void Set(const std::string& languageName, const std::vector<std::uint8_t>& bytes);
    static void Load(const engine::TextAsset& asset);
    static void Set(const std::string& key, std::string value);
    static void ReplaceKey(const std::string& key, std::string_view val);
    static void ClearReplacements();

    static bool LoadDictionary(const std::string& value);
    static bool LoadAndSelect(const std::string& value);
    static bool SelectLanguage(const std::string& language);

    // Logs (and returns) every text whose placeholders or colour tags look broken.
    static std::vector<std::string> Testlanguage();

    // Builds the table from comma-separated text; false (and the old table kept) when there is
    // no header of at least one language, or the header names a language twice.
    static bool LoadCSV(std::string_view bytes, bool merge);
    static bool LoadCSV(const engine::TextAsset& asset, bool merge);
    static void AddCSV(const std::vector<std::string>& newValues, const std::vector<std::string>* newLanguages,
                       const LocalizationTable<int>& languageIndices);
    [[nodiscard]] static std::vector<std::string> ExtractStrings(const std::vector<std::string>& added,
                                                                 const std::vector<std::string>* newLanguages,
                                                                 const LocalizationTable<int>& languageIndices);
    [[nodiscard]] static bool HasLanguage(std::string_view languageName);

    // For tests and tools: the current column, -1 while unresolved.
    [[nodiscard]] static int languageIndex();
    [[nodiscard]] static bool loaded();
};
