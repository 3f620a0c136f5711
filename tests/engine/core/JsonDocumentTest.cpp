#include "engine/core/JsonDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/DocumentReader.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/CaseName.h"
#include "tests/support/SameKinds.h"

namespace {

using engine::Json;
using engine::JsonDocument;
using engine::JsonNode;

struct RoundTrip {
    const char* label;
    const char* text;
};
void PrintTo(const RoundTrip& c, std::ostream* os) { *os << c.label; }

class JsonDocumentRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

// A value copied in and out again is the value it was, kinds included; and the document the
// reader builds from the text is that same value.
TEST_P(JsonDocumentRoundTrip, KeepsEveryValueAndKind) {
    const Json original = Json::parse(GetParam().text);
    EXPECT_TRUE(lumora_test::SameKinds(JsonDocument::FromJson(original).Root().ToJson(), original));
    std::string error;
    auto read = engine::DocumentReader::TryParse(GetParam().text, "case.json", error);
    ASSERT_TRUE(read.has_value()) << error;
    EXPECT_TRUE(lumora_test::SameKinds(read->Root().ToJson(), original)) << read->Root().dump();
    // A document that keeps its text points into it: the same value, also once moved (the text
    // of a short case sits inside the string itself, which must not move with the document).
    auto kept = engine::DocumentReader::TryParseKeeping(GetParam().text, "case.json", error);
    ASSERT_TRUE(kept.has_value()) << error;
    JsonDocument moved = std::move(*kept);
    kept.reset();
    EXPECT_TRUE(lumora_test::SameKinds(moved.Root().ToJson(), original)) << moved.Root().dump();
}

INSTANTIATE_TEST_SUITE_P(
    Table, JsonDocumentRoundTrip,
    ::testing::Values(RoundTrip{"null", "null"}, RoundTrip{"a lone string", R"("text")"},
                      RoundTrip{"numbers of every kind", "[0, -1, 18446744073709551615, -9223372036854775808, 0.5, 1e300]"},
                      RoundTrip{"empty containers", R"({"": {}, "a": [], "b": [[], {}]})"},
                      RoundTrip{"unsorted keys", R"({"zeta": 1, "alpha": {"y": true, "b": null}, "mid": "x"})"},
                      RoundTrip{"text with escapes and wide characters",
                                R"({"k\"ey": "line\nbreak \u00e9 \ud83d\ude00", "plain": "abc"})"},
                      RoundTrip{"deep nesting", "[[[[[[[[[[{\"a\": [1, {\"b\": [2]}]}]]]]]]]]]]"}),
    [](const ::testing::TestParamInfo<RoundTrip>& info) { return lumora_test::CaseName(info.param.label); });

std::vector<std::string> Keys(const JsonNode& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.members()) keys.emplace_back(key);
    return keys;
}

// Objects keep their keys sorted, one value a key, the last one written, as the library's own
// objects do: readers report faults and apply fields in the same order either way.
TEST(JsonDocument, RepeatedKeysKeepTheLastValueInSortedOrder) {
    std::string error;
    auto doc = engine::DocumentReader::TryParse(R"({"b": 1, "a": 2, "b": 3, "c": 4, "a": 5})", "keys.json", error);
    ASSERT_TRUE(doc.has_value()) << error;
    EXPECT_EQ(Keys(doc->Root()), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(doc->Root()["a"].get<int>(), 5);
    EXPECT_EQ(doc->Root()["b"].get<int>(), 3);
}

// Past the small-object path: a large object, shuffled, with every key given twice.
TEST(JsonDocument, LargeObjectsSortAndKeepTheLastOfARepeatedKey) {
    std::vector<std::pair<std::string, int>> entries;
    for (int i = 0; i < 200; ++i) entries.emplace_back("key" + std::to_string(i), i);
    std::vector<std::pair<std::string, int>> written = entries;
    for (auto& [k, v] : entries) written.emplace_back(k, v + 1000);
    std::shuffle(written.begin(), written.begin() + 200, std::mt19937(7));
    std::shuffle(written.begin() + 200, written.end(), std::mt19937(8));
    std::string text = "{";
    for (std::size_t i = 0; i < written.size(); ++i)
        text += (i ? ", \"" : "\"") + written[i].first + "\": " + std::to_string(written[i].second);
    text += "}";
    std::string error;
    auto doc = engine::DocumentReader::TryParse(text, "large.json", error);
    ASSERT_TRUE(doc.has_value()) << error;
    ASSERT_EQ(doc->Root().size(), 200u);
    std::vector<std::string> keys = Keys(doc->Root());
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    for (const auto& [k, v] : entries) {
        ASSERT_NE(doc->Root().find(k), nullptr) << k;
        EXPECT_EQ(doc->Root()[k].get<int>(), v + 1000) << k;
    }
}

// A document far larger than its first block of storage, moved twice: every value still reads.
TEST(JsonDocument, ValuesStayValidAcrossGrowthAndMoves) {
    Json big = Json::array();
    for (int i = 0; i < 3000; ++i)
        big.push_back({{"name", std::string(40, static_cast<char>('a' + i % 26)) + std::to_string(i)}, {"n", i}});
    std::string error;
    auto read = engine::DocumentReader::TryParse(big.dump(), "big.json", error);
    ASSERT_TRUE(read.has_value()) << error;
    const JsonNode* last = &read->Root()[2999];
    JsonDocument moved(std::move(*read));
    JsonDocument target = JsonDocument::FromJson(Json::array());
    target = std::move(moved);
    EXPECT_EQ(&target.Root()[2999], last);
    EXPECT_EQ((*last)["n"].get<int>(), 2999);
    EXPECT_TRUE(lumora_test::SameKinds(target.Root().ToJson(), Json::parse(big.dump())));
}

// The point of the document: its values cost a handful of allocations, not one or more each.
TEST(JsonDocument, ReadingAllocatesAHandfulOfBlocksNotOneAValue) {
    Json level = Json::array();
    for (int i = 0; i < 2000; ++i)
        level.push_back({{"id", "item" + std::to_string(i)},
                         {"rect", {{"anchoredPosition", {i, -i}}, {"sizeDelta", {90, 90}}}},
                         {"components", {{{"type", "ItemFind"}, {"fields", {{"zoomValueAllowSeeItem", 5.0}}}}}}});
    const std::string text = level.dump();
    std::size_t allocations = 0;
    {
        std::string error;
        lumora_test::AllocationCounter counter;
        auto doc = engine::DocumentReader::TryParse(text, "level.json", error);
        ASSERT_TRUE(doc.has_value()) << error;
        doc.reset();
        allocations = counter.Count();
    }
    // About 30,000 values: the library's own tree takes more than 40,000 allocations for them.
    EXPECT_LT(allocations, 40u);
}

}  // namespace
