/*
 * Holds the game's texts and finds the one for a key in the current language. The first use loads
 * the table: LoadDictionary fetches it, LoadCSV reads its header and records, and AddCSV stores
 * one row of texts per key; if that fails, a one-language key=value file takes its place. Lookups
 * then go through LookUp, which tries replacements, the table and the one-language texts in turn,
 * and ends with the key itself. All state sits in a module of the current Runtime, reached through
 * S(). Changing the language or loading texts calls onLocalize, and that callback may come back
 * into this code.
 */
#include "game/localisation/Localization.h"

#include <algorithm>
#include <regex>
#include <unordered_set>

#include "engine/content/Resources.h"
#include "engine/content/TextAsset.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/FormatError.h"
#include "engine/platform/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Utf8.h"
#include "game/localisation/ByteReader.h"

using engine::Log;
using engine::PlayerPrefs;

namespace {
// Each row of mDictionary has its texts in the order of mLanguages, and mLanguageIndex is the
// column in use. Whatever changes one of the three must keep the others in step.
struct LocalizationState final : engine::RuntimeModule {
    explicit LocalizationState(engine::Runtime&) {}
    Localization::LoadFunction loadFunction;
    Localization::OnLocalizeNotification onLocalize;
    // Means that loading was tried, not that it worked: it is set before the table is read, so a
    // missing table is not fetched again at every lookup.
    bool localizationHasBeenSet = false;
    std::optional<std::vector<std::string>> mLanguages;
    // Texts of a single language, from a key=value file or set key by key; consulted after
    // mDictionary.
    LocalizationTable<std::string> mOldDictionary;
    Localization::Dictionary mDictionary;
    LocalizationTable<std::string> mReplacement;
    // -1 means not resolved yet; the next Get finds the column from mLanguage.
    int mLanguageIndex = -1;
    std::string mLanguage;
    // True while LoadCSV runs the callback: tables loaded from inside it are merged into the
    // present one and send no notification of their own.
    bool mMerging = false;
    // Keys no table defines are their own text; they are kept here so that the view handed out
    // never points into the caller's string.
    std::unordered_set<std::string, LocalizationKeyHash, std::equal_to<>> missing;
};

LocalizationState& S() { return engine::Runtime::Current().Module<LocalizationState>(); }

std::string PreferredLanguage() { return PlayerPrefs::GetString(Localization::kLanguageKey, "English"); }

// A load function replaces the resources altogether: when it returns nothing, they are not tried.
std::optional<std::string> FetchText(const std::string& name) {
    auto& s = S();
    if (s.loadFunction) return s.loadFunction(name);
    if (engine::TextAsset* asset = engine::Resources::LoadText(name)) return std::string(asset->bytes());
    return std::nullopt;
}

void Notify() {
    auto& s = S();
    if (s.onLocalize) s.onLocalize();
}

// The match is exact, including case, and gives the first column of that name or -1.
int ColumnOf(const std::vector<std::string>& languages, std::string_view name) {
    auto it = std::find(languages.begin(), languages.end(), name);
    return it == languages.end() ? -1 : static_cast<int>(it - languages.begin());
}

// The device's language when it is one the game knows, spelt as the table's columns are.
std::string DeviceLanguage() {
    const std::string_view device = engine::Application::LanguageName(engine::Application::systemLanguage());
    for (std::string_view known : Localization::kKnownLanguages)
        if (device == known) return std::string(known);
    return {};
}

std::string_view Missing(std::string_view key) {
    auto& missing = S().missing;
    auto it = missing.find(key);
    // The set's elements keep their address when it grows, so views handed out earlier stay valid.
    if (it == missing.end()) it = missing.emplace(key).first;
    return *it;
}

// Steps shared by both lookups once the column is known.
std::optional<std::string_view> LookUp(std::string_view key, int column) {
    auto& s = S();
    // Replacements win over every table and hold for all languages. The views returned here point
    // into the tables, so they last only until the entry is changed or removed.
    if (auto it = s.mReplacement.find(key); it != s.mReplacement.end()) return std::string_view(it->second);
    if (auto it = s.mDictionary.find(key); it != s.mDictionary.end()) {
        const auto& texts = it->second;
        // An empty cell falls back to the first column: with the texts "Play" and "", column 1
        // gives "Play". A key that is in the table never reaches the steps below, even if its text
        // is empty.
        if (column >= 0 && static_cast<std::size_t>(column) < texts.size() && !texts[column].empty())
            return std::string_view(texts[column]);
        if (!texts.empty()) return std::string_view(texts[0]);
        return std::string_view();
    }
    if (auto it = s.mOldDictionary.find(key); it != s.mOldDictionary.end()) return std::string_view(it->second);
    return Missing(key);
}

// Loads on first use; false when there is no data at all (logged).
bool EnsureLoaded() {
    auto& s = S();
    // May leave the languages unset when neither the table nor a fallback file was found, hence
    // the test that follows.
    if (!s.localizationHasBeenSet) Localization::LoadDictionary(PreferredLanguage());
    if (!s.mLanguages) {
        Log::Error("No localization data present");
        return false;
    }
    return true;
}
}  // namespace

Localization::LoadFunction& Localization::loadFunction() { return S().loadFunction; }
Localization::OnLocalizeNotification& Localization::onLocalize() { return S().onLocalize; }
int Localization::languageIndex() { return S().mLanguageIndex; }
bool Localization::loaded() { return S().localizationHasBeenSet; }

bool Localization::LoadDictionary(const std::string& value) {
    auto& s = S();
    std::optional<std::string> bytes;
    if (!s.localizationHasBeenSet) {
        bytes = FetchText(std::string(kTableName));
        // Set before LoadCSV runs, which reads the flag to tell a fresh start from a later load.
        s.localizationHasBeenSet = true;
    }
    // A table that LoadCSV rejects leaves bytes filled, and the fallback below may still use them.
    // On later calls the table is not fetched, so bytes is empty and the language's own file is
    // looked for at once.
    if (bytes && LoadCSV(*bytes, false)) return true;
    const std::string name = value.empty() ? s.mLanguage : value;
    if (name.empty()) return false;
    if (s.loadFunction) {
        bytes = s.loadFunction(name);
    } else if (engine::TextAsset* asset = engine::Resources::LoadText(name)) {
        // A table that was not valid is read as a key=value file when no fallback file exists.
        bytes = std::string(asset->bytes());
    }
    if (!bytes) return false;
    // Turns the file into the only known language and notifies.
    Set(name, std::vector<std::uint8_t>(bytes->begin(), bytes->end()));
    return true;
}

std::optional<std::string_view> Localization::Get(std::string_view key) {
    if (!EnsureLoaded()) return std::nullopt;
    auto& s = S();
    if (s.mLanguage.empty()) (void)language();
    // A reference, so it also shows a language chosen by the call above.
    const std::string& current = s.mLanguage;
    if (!s.mLanguages) {
        Log::Error("No localization data present");
        return std::nullopt;
    }
    // Resolved once and then kept; the functions that change the language or the tables reset it
    // to -1 or set it anew.
    if (s.mLanguageIndex == -1) s.mLanguageIndex = ColumnOf(*s.mLanguages, current);
    if (s.mLanguageIndex == -1) {
        s.mLanguageIndex = 0;
        // Copied because current refers to mLanguage, which the next line overwrites, and the
        // warning needs the old name.
        const std::string wanted = current;
        // The first language becomes the current one, so the warning comes once and not at every
        // lookup. The saved choice is not changed.
        s.mLanguage = s.mLanguages->empty() ? std::string() : s.mLanguages->front();
        Log::Warning("Language not found: " + wanted);
    }
    return LookUp(key, s.mLanguageIndex);
}

std::optional<std::string_view> Localization::Get(std::string_view key, std::string_view lang) {
    if (!EnsureLoaded()) return std::nullopt;
    auto& s = S();
    (void)language();
    if (!s.mLanguages) {
        Log::Error("No localization data present");
        return std::nullopt;
    }
    // The column is local: asking for another language does not switch the current one. An unknown
    // language reads the first column and warns at each call.
    int column = ColumnOf(*s.mLanguages, lang);
    if (column == -1) {
        column = 0;
        Log::Warning("Language not found: " + std::string(lang));
    }
    return LookUp(key, column);
}

std::optional<std::string> Localization::Format(std::string_view key, std::span<const engine::FormatArg> parameters) {
    auto text = Get(key);
    if (!text) return std::nullopt;
    try {
        return engine::Format(*text, parameters);
    } catch (const engine::FormatError& e) {
        Log::Error("Localization: the text of '" + std::string(key) + "' is not a valid format: " + e.what());
        // A text with a broken placeholder is shown unformatted rather than lost; nothing is
        // returned only when there is no data at all.
        return std::string(*text);
    }
}

std::optional<std::string> Localization::GetWithFormat(std::string_view contentFormat) {
    // The lazy match stops at the nearest closing bracket, so "[A] and [B]" gives two matches
    // instead of one long one.
    static const std::regex bracketed(R"(\[.*?\])");
    // The iterator points into this string, so replacements are made in a separate copy.
    const std::string original(contentFormat);
    std::vector<std::string> matches;
    for (auto it = std::sregex_iterator(original.begin(), original.end(), bracketed); it != std::sregex_iterator(); ++it)
        matches.push_back(it->str());
    // Without brackets the whole text is taken as one key.
    if (matches.empty()) {
        auto whole = Get(contentFormat);
        if (!whole) return std::nullopt;
        return std::string(*whole);
    }
    std::string result = original;
    for (const std::string& match : matches) {
        std::string key;
        for (char c : match)
            if (c != '[' && c != ']') key.push_back(c);
        auto text = Get(key);
        // An unknown key comes back as its own name, so it appears without its brackets.
        const std::string replacement = text ? std::string(*text) : std::string();
        // The search goes on behind the inserted text; otherwise a text that contains its own
        // bracketed key would be replaced forever.
        for (std::size_t at = result.find(match); at != std::string::npos; at = result.find(match, at + replacement.size()))
            result.replace(at, match.size(), replacement);
    }
    return result;
}

// A key also counts as present when a table has it with " Mobile" added. Replacements are not
// looked at.
bool Localization::Exists(std::string_view key) {
    auto& s = S();
    if (!s.localizationHasBeenSet) SetLanguage(PreferredLanguage());
    const std::string mobile = std::string(key) + " Mobile";
    return s.mDictionary.contains(mobile) || s.mOldDictionary.contains(mobile) || s.mDictionary.contains(key) ||
           s.mOldDictionary.contains(key);
}

// Once a language is known this only returns it. Before that, a saved choice goes ahead of the
// device's language, and the result is loaded and selected.
std::string Localization::language() {
    auto& s = S();
    if (!s.mLanguage.empty()) return s.mLanguage;
    const std::string device = DeviceLanguage();
    if (!device.empty()) s.mLanguage = PlayerPrefs::GetString(kLanguageKey, device);
    LoadAndSelect(s.mLanguage);
    return s.mLanguage;
}

void Localization::SetLanguage(const std::string& value) {
    auto& s = S();
    if (value == s.mLanguage) return;
    // Stored before loading, so that LoadCSV finds a language already chosen and does not pick one
    // itself. An unknown name stays here until the next Get falls back to the first column.
    s.mLanguage = value;
    LoadAndSelect(value);
}

bool Localization::LoadAndSelect(const std::string& value) {
    auto& s = S();
    if (!value.empty()) {
        // The load may fill mDictionary from the table or mOldDictionary from a fallback file. In
        // the second case SelectLanguage returns false and the test further down reports success.
        if (s.mDictionary.empty() && !LoadDictionary(value)) return false;
        if (SelectLanguage(value)) return true;
    }
    if (!s.mOldDictionary.empty()) return true;
    // An empty or unknown language keeps the tables: emptying them would turn every text on
    // screen into its key.
    if (value.empty()) PlayerPrefs::DeleteKey(kLanguageKey);
    return false;
}

bool Localization::SelectLanguage(const std::string& language) {
    auto& s = S();
    // Reset first, so that after a failure the next Get looks the column up again.
    s.mLanguageIndex = -1;
    if (s.mDictionary.empty() || !s.mLanguages) return false;
    const int column = ColumnOf(*s.mLanguages, language);
    if (column < 0) return false;
    // The one-language texts belong to the language being left, and the table now serves the new
    // one.
    s.mOldDictionary.clear();
    s.mLanguageIndex = column;
    s.mLanguage = language;
    PlayerPrefs::SetString(kLanguageKey, language);
    // Comes last, when language, column and saved choice agree, because the callback is likely to
    // read texts at once.
    Notify();
    return true;
}

const Localization::Dictionary& Localization::dictionary() {
    auto& s = S();
    if (!s.localizationHasBeenSet) LoadDictionary(PreferredLanguage());
    return s.mDictionary;
}

// Passing nothing empties the table and makes the next use load it again. mLanguages is not
// touched, so the rows given must follow the column order already known.
void Localization::SetDictionary(std::optional<Dictionary> table) {
    auto& s = S();
    s.localizationHasBeenSet = table.has_value();
    s.mDictionary = table ? std::move(*table) : Dictionary{};
}

const std::optional<std::vector<std::string>>& Localization::knownLanguages() {
    auto& s = S();
    if (!s.localizationHasBeenSet) LoadDictionary(PreferredLanguage());
    return s.mLanguages;
}

void Localization::Reload() {
    // Clearing the flag is what makes LoadDictionary fetch the table again; replacements stay in
    // force.
    S().localizationHasBeenSet = false;
    LoadDictionary(PreferredLanguage());
}

// Switches to a single language: the list of languages shrinks to this name, and the next Get
// resolves its column to 0.
void Localization::Set(const std::string& languageName, LocalizationTable<std::string> table) {
    auto& s = S();
    s.mLanguage = languageName;
    PlayerPrefs::SetString(kLanguageKey, languageName);
    s.mOldDictionary = std::move(table);
    s.localizationHasBeenSet = true;
    s.mLanguageIndex = -1;
    s.mLanguages = std::vector<std::string>{languageName};
    Notify();
}

void Localization::Set(const std::string& languageName, const std::vector<std::uint8_t>& bytes) {
    // The reader only views this copy, so the copy has to be declared before it and outlive it.
    const std::string text(bytes.begin(), bytes.end());
    ByteReader reader(text);
    auto read = reader.ReadDictionary();
    // Values are moved out of the temporary map; its keys are const and are copied.
    Set(languageName, LocalizationTable<std::string>(std::make_move_iterator(read.begin()), std::make_move_iterator(read.end())));
}

void Localization::Load(const engine::TextAsset& asset) {
    ByteReader reader(asset);
    auto read = reader.ReadDictionary();
    // The asset's name serves as the language name and is saved as the player's choice.
    Set(asset.GetName(), LocalizationTable<std::string>(std::make_move_iterator(read.begin()), std::make_move_iterator(read.end())));
}

// Adds to the one-language texts, so a replacement or table entry with the same key still wins. It
// does not notify, and selecting a language from the table drops the entry.
void Localization::Set(const std::string& key, std::string value) { S().mOldDictionary[key] = std::move(value); }

// An empty text removes the replacement, so the table's own text shows again. No notification is
// sent here.
void Localization::ReplaceKey(const std::string& key, std::string_view val) {
    auto& s = S();
    if (val.empty()) s.mReplacement.erase(key);
    else s.mReplacement[key] = std::string(val);
}

void Localization::ClearReplacements() { S().mReplacement.clear(); }

bool Localization::HasLanguage(std::string_view languageName) {
    // Does not trigger loading, so the answer is false before the first load.
    const auto& languages = S().mLanguages;
    return languages && ColumnOf(*languages, languageName) >= 0;
}

bool Localization::LoadCSV(const engine::TextAsset& asset, bool merge) { return LoadCSV(asset.bytes(), merge); }

bool Localization::LoadCSV(std::string_view bytes, bool merge) {
    auto& s = S();
    // The test for a final line end further down reads the last byte and relies on this check.
    if (bytes.empty()) return false;
    // Bad bytes read as U+FFFD, as a decoder would show them; the table still loads, but a file
    // that is not text is reported.
    std::string repaired;
    if (const std::size_t bad = engine::Utf8::FirstInvalid(bytes); bad != std::string_view::npos) {
        const auto line = std::count(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bad), '\n') + 1;
        Log::Error("Localization: the table is not valid UTF-8 text (the first bad byte is on line " +
                   std::to_string(line) + "); bad bytes are read as U+FFFD");
        repaired = engine::Utf8::ReplaceInvalid(bytes);
        // The view now points into repaired, which is declared outside this block so that it lives
        // as long as the reader.
        bytes = repaired;
    }
    ByteReader reader(bytes);
    BetterList<std::string>* header = reader.ReadCSV();
    if (!header || header->size < 2) return false;
    // Drops the title of the key column. The names are then copied, since the next ReadCSV clears
    // the shared list.
    header->RemoveAt(0);
    std::vector<std::string> names(header->begin(), header->end());
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Done before any state changes, so a rejected table leaves the loaded one as it was.
        // Columns are counted without the key column: KEY,English,French,English is reported as
        // columns 1 and 3.
        for (std::size_t j = 0; j < i; ++j) {
            if (names[i] == names[j]) {
                Log::Error("Localization: the header names the language '" + names[i] + "' twice (columns " +
                           std::to_string(j + 1) + " and " + std::to_string(i + 1) + "); the table is not loaded");
                return false;
            }
        }
    }
    // With no language chosen yet the load counts as a fresh start, which picks one below and also
    // rules out merging.
    if (s.mLanguage.empty()) s.localizationHasBeenSet = false;

    std::optional<std::vector<std::string>> toAdd;
    const bool mergePath = s.localizationHasBeenSet && (merge || s.mMerging) && s.mLanguages && !s.mLanguages->empty();
    if (!mergePath) {
        s.mDictionary.clear();
        s.mLanguages = names;
        if (!s.localizationHasBeenSet) {
            // A fresh install follows the device's language when the table has it.
            std::string fallback = DeviceLanguage();
            if (ColumnOf(names, fallback) < 0) fallback = names.front();
            // The saved choice comes first, then the device's language, then the first column.
            s.mLanguage = PlayerPrefs::GetString(kLanguageKey, fallback);
            s.localizationHasBeenSet = true;
        }
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == s.mLanguage) s.mLanguageIndex = static_cast<int>(i);
    } else {
        toAdd = names;
        for (const std::string& name : names) {
            if (HasLanguage(name)) continue;
            s.mLanguages->push_back(name);
            for (auto& [key, texts] : s.mDictionary) texts.push_back(texts.empty() ? std::string() : texts.front());
        }
    }

    // Maps each name to its column in the full list, which can differ from its place in this
    // header: German is second in the header above but has column 2.
    LocalizationTable<int> columns;
    for (std::size_t i = 0; i < s.mLanguages->size(); ++i) columns.emplace((*s.mLanguages)[i], static_cast<int>(i));

    std::vector<std::string> cells;
    int records = 0;
    for (;;) {
        BetterList<std::string>* record = reader.ReadCSV();
        if (!record) {
            if (reader.recordCutShort())
                Log::Error("Localization: the record at line " + std::to_string(reader.recordLine()) +
                           " ends inside quoted text; it is dropped");
            break;
        }
        // Cell 0 is read next, so a record without cells ends the loading.
        if (record->size == 0) break;
        // A row without a key, such as a spacer line in a spreadsheet, is skipped.
        if ((*record)[0].empty()) continue;
        if (static_cast<std::size_t>(record->size) > s.mLanguages->size() + 1)
            Log::Warning("Localization: the record '" + (*record)[0] + "' at line " + std::to_string(reader.recordLine()) +
                         " has more cells than the header has languages; the extra cells are ignored");
        ++records;
        // Short records alone are no cause for a warning, since ReadCSV leaves out a last empty
        // cell. Only a short record that ends the data without a line end is reported.
        const bool fewerCells = static_cast<std::size_t>(record->size) < names.size() + 1;
        if (fewerCells && !reader.canRead() && bytes.back() != '\n' && bytes.back() != '\r')
            Log::Warning("Localization: the table looks cut short: its last record '" + (*record)[0] + "' (line " +
                         std::to_string(reader.recordLine()) + ") has no line end and texts for " +
                         std::to_string(record->size - 1) + " of " + std::to_string(names.size()) + " languages");
        // Copied out of the list that the next ReadCSV reuses.
        cells.assign(record->begin(), record->end());
        AddCSV(cells, toAdd ? &*toAdd : nullptr, columns);
    }
    if (records == 0) Log::Warning("Localization: the table names its languages but holds no texts");

    if (!s.mMerging && s.onLocalize) {
        s.mMerging = true;
        // Held in a local while it runs, so the callback can assign a new onLocalize without
        // destroying the function being executed, and a Notify from inside it finds nothing to
        // call.
        OnLocalizeNotification notify = std::move(s.onLocalize);
        s.onLocalize = nullptr;
        notify();
        // The notification may have ended the world's state along with it; read it again.
        auto& after = S();
        // Put back only if the callback has not installed another one.
        if (!after.onLocalize) after.onLocalize = std::move(notify);
        after.mMerging = false;
    }
    return true;
}

std::vector<std::string> Localization::ExtractStrings(const std::vector<std::string>& added,
                                                      const std::vector<std::string>* newLanguages,
                                                      const LocalizationTable<int>& languageIndices) {
    auto& s = S();
    const std::size_t width = s.mLanguages ? s.mLanguages->size() : 0;
    // A plain load goes by position: cell 1 is column 0, and so on. Columns the record does not
    // reach stay empty, and LookUp then shows the first column.
    if (!newLanguages) {
        std::vector<std::string> texts(width);
        for (std::size_t j = 0; j < width && j + 1 < added.size(); ++j) texts[j] = added[j + 1];
        return texts;
    }
    std::vector<std::string> texts;
    // A merge starts from the texts the key already has, so languages the new table does not name
    // keep theirs. The caller makes sure that cell 0 exists.
    if (auto it = s.mDictionary.find(added[0]); it != s.mDictionary.end()) texts = it->second;
    texts.resize(std::max(texts.size(), width));
    for (std::size_t i = 0; i < newLanguages->size() && i + 1 < added.size(); ++i) {
        auto column = languageIndices.find((*newLanguages)[i]);
        // Continuing the example of Yes, Oui, Yes: the record YES,Yes,Ja writes columns 0 and 2
        // and gives Yes, Oui, Ja.
        if (column != languageIndices.end() && static_cast<std::size_t>(column->second) < texts.size())
            texts[column->second] = added[i + 1];
    }
    return texts;
}

void Localization::AddCSV(const std::vector<std::string>& newValues, const std::vector<std::string>* newLanguages,
                          const LocalizationTable<int>& languageIndices) {
    // A key without any text is not stored, so looking it up goes on to the later steps of LookUp.
    if (newValues.size() < 2 || newValues[0].empty()) return;
    auto& s = S();
    std::vector<std::string> texts = ExtractStrings(newValues, newLanguages, languageIndices);
    const std::string& key = newValues[0];
    if (auto it = s.mDictionary.find(key); it != s.mDictionary.end()) {
        // The last record of a key wins. In a merge that is expected, so only a plain load warns.
        it->second = std::move(texts);
        if (!newLanguages) Log::Warning("Localization key '" + key + "' is already present");
        return;
    }
    try {
        s.mDictionary.emplace(key, std::move(texts));
    } catch (const std::exception& e) {
        Log::Error("Unable to add '" + key + "' to the Localization dictionary.\n" + e.what());
    }
}

// Checks the texts of the loaded table for broken placeholders and colour tags, and both logs and
// returns what it finds. It neither loads the table nor looks at the one-language texts.
std::vector<std::string> Localization::Testlanguage() {
    static const std::regex lower(R"(<\s*color=[^>]*>(.*?)<\s*/\s*color>)");
    static const std::regex upper(R"(<\s*COLOR=[^>]*>(.*?)<\s*/\s*COLOR>)");
    std::vector<std::string> errors;
    auto report = [&errors](const std::string& text, const std::string& key) {
        errors.push_back("Localize Error " + text + "    " + key);
        Log::Error(errors.back());
    };
    // Counts the parts a split would give; only equality between two such counts matters here.
    auto pieces = [](const std::string& text, char sep) { return std::count(text.begin(), text.end(), sep) + 1; };
    for (const auto& [key, texts] : S().mDictionary) {
        for (const std::string& text : texts) {
            if (text.empty()) continue;
            if (text.find('{') != std::string::npos || text.find('}') != std::string::npos) {
                try {
                    // The highest placeholder found decides how many arguments are passed: a text
                    // with {0} and {2} gets three, so a smaller index is covered as well.
                    if (text.find("{3}") != std::string::npos) (void)engine::Format(text, 1, 2, 3, 4);
                    else if (text.find("{2}") != std::string::npos) (void)engine::Format(text, 1, 2, 3);
                    else if (text.find("{1}") != std::string::npos) (void)engine::Format(text, 1, 2);
                    else if (text.find("{0}") != std::string::npos) (void)engine::Format(text, 1);
                    else {
                        bool partial = false;
                        // Reached when none of {0} to {3} appears whole, so half a placeholder
                        // such as "{0" or a differing number of opening and closing braces is
                        // reported.
                        for (const char* p : {"{3", "3}", "2}", "{2", "1}", "{1", "0}", "{0"})
                            partial = partial || text.find(p) != std::string::npos;
                        if (partial || pieces(text, '{') != pieces(text, '}')) report(text, key);
                    }
                } catch (const engine::FormatError& e) {
                    errors.push_back(std::string("Localize Error ") + e.what() + "    " + key);
                    Log::Error(errors.back());
                    // A text that cannot be formatted ends the whole check, with the errors
                    // gathered so far.
                    return errors;
                }
            }
            if (text.find("color") != std::string::npos || text.find("</") != std::string::npos) {
                if (pieces(text, '<') != pieces(text, '>')) report(text, key);
                // The opening and closing tag must both be there, either in lower case or in
                // capitals. This test is separate from the bracket count, so one text can be
                // reported twice.
                if (!std::regex_search(text, lower) && !std::regex_search(text, upper)) report(text, key);
            }
        }
    }
    return errors;
}
