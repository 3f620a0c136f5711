// The shipped localisation table and the texts of the shipped scenes and templates.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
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

const std::filesystem::path kContent = std::filesystem::path(LUMORA_SOURCE_DIR) / "content";

std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class ShippedTable : public ::testing::Test {
protected:
    void SetUp() override { engine::ContentFolder::Set(kContent); }
    void TearDown() override { engine::ContentFolder::Set({}); }
    TestWorld world;
};

TEST_F(ShippedTable, LoadsCleanlyWithTheFifteenLanguagesInOrder) {
    ASSERT_TRUE(Localization::Get("s_Yes"));
    const std::vector<std::string> expected(std::begin(Localization::kKnownLanguages), std::end(Localization::kKnownLanguages));
    ASSERT_TRUE(Localization::knownLanguages());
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
            ASSERT_EQ(texts.size(), languages.size()) << key;
            EXPECT_FALSE(texts[column].empty()) << key << " has no " << languages[column] << " text";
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
    EXPECT_EQ(fallback.size(), table.size());
    for (const auto& [key, texts] : table) {
        auto it = fallback.find(key);
        ASSERT_NE(it, fallback.end()) << key;
        EXPECT_EQ(it->second, texts[0]) << key;
    }
}

}  // namespace
