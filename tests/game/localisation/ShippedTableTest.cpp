// The shipped localisation table and the texts of the shipped scenes and templates.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/content/ContentFolder.h"
#include "engine/platform/Log.h"
#include "engine/testing/TestWorld.h"
#include "game/localisation/ByteReader.h"
#include "game/localisation/Localization.h"

using engine::LogLevel;
using engine::testing::TestWorld;

namespace {

// The root comes from a macro set at build time, so the tests do not depend on the directory they
// are started from.
const std::filesystem::path kContent = std::filesystem::path(LUMORA_SOURCE_DIR) / "content";

// Reads in binary mode so that line ends and multi-byte texts arrive unchanged. A file that cannot
// be opened gives an empty string, which the JSON parser then rejects with an exception.
std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Points the content folder at the shipped content for one test and clears it afterwards, so that
// the next test does not inherit it. The world is built before SetUp runs, and its log is what the
// warning and error counts are read from.
class ShippedTable : public ::testing::Test {
protected:
    void SetUp() override { engine::ContentFolder::Set(kContent); }
    void TearDown() override { engine::ContentFolder::Set({}); }
    TestWorld world;
};

TEST_F(ShippedTable, LoadsCleanlyWithTheFifteenLanguagesInOrder) {
    // The lookup comes first, so the language list and the log counts below are taken after the
    // table has been used.
    ASSERT_TRUE(Localization::Get("s_Yes"));
    const std::vector<std::string> expected(std::begin(Localization::kKnownLanguages), std::end(Localization::kKnownLanguages));
    ASSERT_TRUE(Localization::knownLanguages());
    // Comparing the vectors checks the number of languages and their order as well as the names.
    EXPECT_EQ(*Localization::knownLanguages(), expected);
    EXPECT_EQ(world.log().Count(LogLevel::Warning), 0);
    EXPECT_EQ(world.log().Count(LogLevel::Error), 0);
}

TEST_F(ShippedTable, EveryKeyHasATextInEveryLanguageAndNoColumnIsACopyOfEnglish) {
    const auto& table = Localization::dictionary();
    ASSERT_FALSE(table.empty());
    const auto& languages = *Localization::knownLanguages();
    for (std::size_t column = 0; column < languages.size(); ++column) {
        int sameAsEnglish = 0;
        for (const auto& [key, texts] : table) {
            // An ASSERT, because a row that is too short would otherwise be indexed past its end
            // on the next line.
            ASSERT_EQ(texts.size(), languages.size()) << key;
            EXPECT_FALSE(texts[column].empty()) << key << " has no " << languages[column] << " text";
            // Column 0 is the English text itself and would match for every key, so it is left out
            // of the count.
            if (column > 0 && texts[column] == texts[0]) ++sameAsEnglish;
        }
        // A few words are the same in some languages ("Level" in German); a copied column is not.
        EXPECT_LT(sameAsEnglish * 10, static_cast<int>(table.size())) << languages[column];
    }
    EXPECT_TRUE(Localization::Testlanguage().empty());
}

TEST_F(ShippedTable, EnglishFallbackFileMatchesTheTablesFirstColumn) {
    const std::string text = ReadAll(kContent / "resources/English.txt");
    ByteReader reader(text);
    const auto fallback = reader.ReadDictionary();
    const auto& table = Localization::dictionary();
    // Equal sizes together with every table key being found below mean that the two key sets are
    // the same, so an extra key in the fallback file fails too.
    EXPECT_EQ(fallback.size(), table.size());
    for (const auto& [key, texts] : table) {
        auto it = fallback.find(key);
        // Has to stop the test, since the next line reads through the iterator.
        ASSERT_NE(it, fallback.end()) << key;
        EXPECT_EQ(it->second, texts[0]) << key;
    }
}

// The keys the labels of every shipped scene and template carry, one per label.
std::vector<std::string> LabelKeys() {
    std::vector<std::string> keys;
    std::function<void(const nlohmann::json&)> visit = [&](const nlohmann::json& j) {
        if (j.is_object()) {
            auto type = j.find("type");
            if (type != j.end() && type->is_string() && (*type == "UILocalize" || *type == "UILocalizeWithNumber")) {
                auto fields = j.find("fields");
                keys.push_back(fields != j.end() && fields->contains("key") ? (*fields)["key"].get<std::string>() : "");
            }
            for (const auto& [name, value] : j.items()) visit(value);
        } else if (j.is_array()) {
            for (const auto& v : j) visit(v);
        }
    };
    for (const char* folder : {"scenes", "resources"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(kContent / folder))
            if (entry.path().extension() == ".json") visit(nlohmann::json::parse(ReadAll(entry.path())));
    return keys;
}

// Every key a label of a shipped scene or template carries is in the table.
TEST_F(ShippedTable, EveryLabelKeyOfTheShippedContentIsInTheTable) {
    const auto& table = Localization::dictionary();
    std::set<std::string> missing;
    const auto keys = LabelKeys();
    for (const auto& key : keys)
        if (!table.contains(key)) missing.insert(key);
    EXPECT_GT(keys.size(), 0u);
    EXPECT_TRUE(missing.empty()) << "first missing key: " << *missing.begin();
}

// The other way round: every key of the table is shown somewhere, by a label, as a level title,
// or by the few screens that look their texts up themselves; a key nothing shows is dead weight
// that translators keep paying for.
TEST_F(ShippedTable, EveryKeyOfTheTableIsShownSomewhere) {
    std::set<std::string> shown = {"s_LevelTitle", "s_LevelNumber", "s_Yes", "s_No"};  // looked up by code
    for (const auto& key : LabelKeys()) shown.insert(key);
    const auto catalogue = nlohmann::json::parse(ReadAll(kContent / "data/LevelDatabase.json"));
    for (const auto& record : catalogue["fields"]["levelDataObjects"]) shown.insert(record.value("levelTitle", ""));
    std::vector<std::string> unused;
    for (const auto& [key, texts] : Localization::dictionary())
        if (!shown.contains(key)) unused.push_back(key);
    EXPECT_TRUE(unused.empty()) << unused.size() << " keys nothing shows, first: " << unused.front();
}

TEST_F(ShippedTable, EveryLevelTitleOfTheCatalogueIsInTheTable) {
    const auto catalogue = nlohmann::json::parse(ReadAll(kContent / "data/LevelDatabase.json"));
    const auto& table = Localization::dictionary();
    for (const auto& record : catalogue["fields"]["levelDataObjects"]) {
        const std::string title = record.value("levelTitle", "");
        if (!title.empty()) {
            EXPECT_TRUE(table.contains(title)) << title;
        }
    }
}

// Every text a player reads in the game's scenes and dialogs is labelled with a key, except the
// labels the game fills in itself. The sample scenes are developer tools.
TEST_F(ShippedTable, EveryTextAPlayerReadsCarriesAKey) {
    const std::set<std::string> filledByCode = {"rowAText", "rowBText", "levelName", "yesLabel@ConfirmBox", "noLabel@ConfirmBox"};
    // The game's name on the loading screen reads the same in every language.
    const std::set<std::string> names = {"splashTitle"};
    const std::set<std::string> samples = {"AdsSample.json", "Menu.json", "Rewards.json", "UiKit.json"};
    std::vector<std::string> unlabelled;
    std::function<void(const nlohmann::json&, const std::string&)> visit = [&](const nlohmann::json& j, const std::string& file) {
        if (j.is_object()) {
            auto comps = j.find("components");
            if (comps != j.end() && comps->is_array()) {
                bool localized = false;
                std::string text;
                for (const auto& c : *comps) {
                    const std::string type = c.value("type", "");
                    if (type == "UILocalize") localized = true;
                    if (type == "Text" && c.contains("fields")) text = c["fields"].value("text", "");
                }
                const std::string id = j.value("id", "");
                const std::string stem = std::filesystem::path(file).stem().string();
                if (!text.empty() && !localized && !filledByCode.contains(id) && !filledByCode.contains(id + "@" + stem) &&
                    !names.contains(id))
                    unlabelled.push_back(file + ": " + id + " \"" + text + "\"");
            }
            for (const auto& [name, value] : j.items()) visit(value, file);
        } else if (j.is_array()) {
            for (const auto& v : j) visit(v, file);
        }
    };
    for (const char* folder : {"scenes", "resources"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(kContent / folder))
            if (entry.path().extension() == ".json" && !samples.contains(entry.path().filename().string()))
                visit(nlohmann::json::parse(ReadAll(entry.path())), entry.path().filename().string());
    EXPECT_TRUE(unlabelled.empty()) << unlabelled.size() << " unlabelled, first: " << unlabelled.front();
}

}  // namespace
