/*
 * Checks that a node of the engine's JSON document reads like a value of the nlohmann library.
 * Text is parsed by the library, copied into a document and then read through its root node. The
 * table compares kind name, size and dumped text, and the other tests cover lookups that miss and
 * conversions that fit or must throw. The document is kept in a local because the nodes are held
 * by reference into it.
 */
#include "engine/core/JsonNode.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/JsonDocument.h"
#include "tests/support/CaseName.h"

namespace {

using engine::Json;
using engine::JsonDocument;
using engine::JsonNode;

struct KindCase {
    const char* label;
    const char* text;
    const char* typeName;
    // Null counts 0, a scalar counts 1 whatever its length, and a container counts its direct
    // entries: [1, [2], {}] gives 3.
    std::size_t size;
};
// GoogleTest finds this by overload and prints the label for a failing case in place of the
// struct's raw bytes.
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.label; }

class JsonNodeKinds : public ::testing::TestWithParam<KindCase> {};

// Kind names and sizes read as the library's own values do: readers' error messages and
// size checks depend on them.
TEST_P(JsonNodeKinds, NameAndSizeAsTheLibraryGivesThem) {
    const KindCase& c = GetParam();
    const Json value = Json::parse(c.text);
    const JsonDocument doc = JsonDocument::FromJson(value);
    EXPECT_STREQ(doc.Root().type_name(), c.typeName);
    // Checked against the literal and against the library: the first pins the wording, the second
    // keeps the two in agreement.
    EXPECT_STREQ(doc.Root().type_name(), value.type_name());
    EXPECT_EQ(doc.Root().size(), c.size);
    EXPECT_EQ(doc.Root().size(), value.size());
    EXPECT_EQ(doc.Root().dump(), value.dump());
}

INSTANTIATE_TEST_SUITE_P(Table, JsonNodeKinds,
                         ::testing::Values(KindCase{"null", "null", "null", 0}, KindCase{"boolean", "true", "boolean", 1},
                                           KindCase{"whole number", "-3", "number", 1},
                                           KindCase{"unsigned number", "7", "number", 1},
                                           KindCase{"fraction", "2.5", "number", 1},
                                           KindCase{"large fraction", "1e40", "number", 1},
                                           KindCase{"string", R"("ab")", "string", 1},
                                           KindCase{"list", "[1, [2], {}]", "array", 3},
                                           KindCase{"object", R"({"a": 1, "b": 2})", "object", 2}),
                         [](const ::testing::TestParamInfo<KindCase>& info) { return lumora_test::CaseName(info.param.label); });

// Asking for what is not there gives a null value, never a read out of bounds.
TEST(JsonNode, MissingMembersAndElementsReadAsNull) {
    const JsonDocument doc = JsonDocument::FromJson(Json::parse(R"({"list": [1, 2], "n": 4})"));
    const JsonNode& root = doc.Root();
    EXPECT_TRUE(root["absent"].is_null());
    EXPECT_EQ(root.find("absent"), nullptr);
    EXPECT_FALSE(root.contains("absent"));
    // The list holds indexes 0 and 1, so 2 is the first one past the end.
    EXPECT_TRUE(root["list"][2].is_null());
    EXPECT_TRUE(root["n"][0].is_null());
    // Indexing a scalar also yields null, so a chain of lookups can run through a wrong kind
    // without a check at each step.
    EXPECT_TRUE(root["n"]["key"].is_null());
    EXPECT_TRUE(root[0].is_null());
    EXPECT_TRUE(root["n"].elements().empty());
    EXPECT_TRUE(root["list"].members().empty());
    EXPECT_EQ(root["list"][1].get<int>(), 2);
}

// Numbers convert as the library converts them; any other kind is an error the reader reports,
// never a value made up.
TEST(JsonNode, GetConvertsNumbersAndRefusesOtherKinds) {
    const JsonDocument doc = JsonDocument::FromJson(Json::parse(R"([2.75, -4, 18446744073709551615, "x", true])"));
    const JsonNode& list = doc.Root();
    // The fraction is cut off, not rounded: 2.75 gives 2.
    EXPECT_EQ(list[0].get<int>(), 2);
    EXPECT_FLOAT_EQ(list[0].get<float>(), 2.75f);
    EXPECT_EQ(list[1].get<long long>(), -4);
    EXPECT_DOUBLE_EQ(list[1].get<double>(), -4.0);
    // The largest unsigned 64-bit value; it fits no signed 64-bit type and a double cannot hold it
    // exactly, so a detour through either would change it.
    EXPECT_EQ(list[2].get<unsigned long long>(), 18446744073709551615ull);
    EXPECT_EQ(list[3].get<std::string>(), "x");
    EXPECT_EQ(list[3].get<std::string_view>(), "x");
    EXPECT_TRUE(list[4].get<bool>());
    // The results are cast to void because only the throw matters.
    EXPECT_THROW((void)list[3].get<int>(), std::invalid_argument);
    EXPECT_THROW((void)list[0].get<std::string>(), std::invalid_argument);
    EXPECT_THROW((void)list[1].get<bool>(), std::invalid_argument);
    // A boolean is not taken as 1, just as a number above is not taken as true.
    EXPECT_THROW((void)list[4].get<double>(), std::invalid_argument);
}

}  // namespace
