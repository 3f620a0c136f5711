#include "game/gameplay/StringUtility.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/CaseName.h"

namespace {

struct SplitCase {
    std::string text;
    std::string expected;
};

void PrintTo(const SplitCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class SplitCamelCase : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitCamelCase, InsertsSpacesBetweenWords) {
    EXPECT_EQ(StringUtility::SplitCamelCase(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    StringUtility, SplitCamelCase,
    ::testing::Values(SplitCase{"", ""}, SplitCase{"word", "word"}, SplitCase{"HelloWorld", "Hello World"},
                      SplitCase{"zoomValueAllowSeeItem", "zoom Value Allow See Item"},
                      SplitCase{"HTMLParserError", "HTML Parser Error"}, SplitCase{"ABC", "ABC"},
                      SplitCase{"Level12Name", "Level 12 Name"},
                      // Every non-lowercase character counts, a space included.
                      SplitCase{"already Split", "already   Split"},
                      // Accented, Greek and Cyrillic letters by their Unicode category.
                      SplitCase{"ÜberStraßeÉté", "Über Straße Été"}, SplitCase{"ΑλφαΒήτα", "Αλφα Βήτα"},
                      SplitCase{"МойДом", "Мой Дом"},
                      // Letters beyond the basic plane: Deseret small then capital.
                      SplitCase{"\U00010428\U00010400", "\U00010428 \U00010400"},
                      // Titlecase and caseless letters are not lowercase.
                      SplitCase{"a\u01C5", "a \u01C5"}, SplitCase{"x\u4E2D", "x \u4E2D"},
                      // Broken UTF-8 passes through as non-lowercase bytes.
                      SplitCase{"ab\xFF" "Cd", "ab \xFF Cd"}, SplitCase{"a\xC3", "a \xC3"}),
    // Non-ASCII texts share a name-safe form, so the index keeps the names apart.
    [](const auto& info) { return "case" + std::to_string(info.index) + "_" + lumora_test::CaseName(info.param.text); });

}  // namespace
