// Every text the shipped game can put on screen, in every language of its table, has a glyph
// for each of its characters in the window's font chain: the texts of the scenes, dialogs and
// level templates, and every text of the localisation table (labels, level titles and the
// texts the screens fill in themselves).
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/window/FontChain.h"
#include "app/window/TextCache.h"
#include "app/window/TextLayout.h"
#include "engine/content/ContentFolder.h"
#include "engine/testing/TestWorld.h"
#include "game/localisation/Localization.h"

using lumora::window::FontChain;
using lumora::window::TextCache;
using lumora::window::TextLayout;

namespace {

// Collects every text together with where it came from, then asks a font chain built from the
// system's faces which characters it cannot draw. The test runs once per known language:
// DocumentTexts supplies the texts written in the JSON documents, the localisation dictionary adds
// that language's column, and both go through the same check. The content folder is static state
// that outlives a test, so SetUp points it at the shipped content and TearDown empties it again.
const std::filesystem::path kContent = std::filesystem::path(LUMORA_SOURCE_DIR) / "content";

struct Shown {
    std::string where;
    std::string text;
};

// The texts written into the text labels of every shipped document.
std::vector<Shown> DocumentTexts() {
    std::vector<Shown> out;
    // A std::function, because a lambda held in an auto variable cannot call itself by name. An
    // object that gave a text is still searched further, so labels nested at any depth are found.
    std::function<void(const nlohmann::json&, const std::string&)> visit = [&](const nlohmann::json& j,
                                                                                const std::string& file) {
        if (j.is_object()) {
            if (j.value("type", "") == "Text" && j.contains("fields") && j["fields"].contains("text"))
                out.push_back({file, j["fields"]["text"].get<std::string>()});
            for (const auto& [name, value] : j.items()) visit(value, file);
        } else if (j.is_array()) {
            for (const auto& v : j) visit(v, file);
        }
    };
    for (const char* folder : {"scenes", "resources", "addressables"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(kContent / folder))
            if (entry.path().extension() == ".json") {
                std::ifstream in(entry.path(), std::ios::binary);
                visit(nlohmann::json::parse(in), entry.path().filename().string());
            }
    return out;
}

class ShippedGlyphs : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override { engine::ContentFolder::Set(kContent); }
    void TearDown() override { engine::ContentFolder::Set({}); }
    engine::testing::TestWorld world;
};

TEST_P(ShippedGlyphs, EveryCharacterOfEveryTextHasAGlyphInTheFontChain) {
    const auto& languages = Localization::knownLanguages();
    ASSERT_TRUE(languages);
    // The position in the list doubles as the index into each key's translations. A name that is
    // not listed gives column == size, which the next assert stops before it is used as an index.
    const auto column = std::find(languages->begin(), languages->end(), GetParam()) - languages->begin();
    ASSERT_LT(static_cast<size_t>(column), languages->size());

    std::vector<Shown> texts = DocumentTexts();
    // Without a floor here and on the count below, a walk that found nothing would pass.
    ASSERT_GT(texts.size(), 20u);
    for (const auto& [key, translations] : Localization::dictionary())
        texts.push_back({key, translations[static_cast<size_t>(column)]});

    FontChain fonts(FontChain::SystemFaces());
    TextLayout layout(fonts);
    int checked = 0;
    for (const Shown& s : texts) {
        // Tags are stripped first, so the fonts answer only for the characters left after that.
        for (char32_t c : layout.MissingGlyphs(TextCache::StripTags(s.text))) {
            // Room enough: U+, at most eight hex digits and the terminator take 11 bytes. Short
            // codes are padded to four digits, so 0x378 prints as U+0378.
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
            // Not fatal, so one run lists every missing character of the language.
            ADD_FAILURE() << s.where << ": \"" << s.text << "\" has " << code << ", which no font draws";
        }
        ++checked;
    }
    EXPECT_GT(checked, 100);
}

INSTANTIATE_TEST_SUITE_P(Languages, ShippedGlyphs,
                         ::testing::ValuesIn(std::vector<std::string>(std::begin(Localization::kKnownLanguages),
                                                                      std::end(Localization::kKnownLanguages))),
                         [](const auto& info) { return info.param; });

}  // namespace
