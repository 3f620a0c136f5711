/*
 * Checks that text is wrapped in colour tags, by name or by hex code, even when empty.
 */
#include "game/framework/StringHelper.h"

#include <gtest/gtest.h>

namespace {

TEST(StringHelper, ColourTags) {
    EXPECT_EQ(StringHelper::StringColor(ColorString::yellow, "Home"), "<color=yellow>Home</color>");
    EXPECT_EQ(StringHelper::StringColor(ColorString::green, "ok"), "<color=green>ok</color>");
    EXPECT_EQ(StringHelper::StringColor(ColorString::red, ""), "<color=red></color>");
    // No tag exists for this value, so the text returns unchanged.
    EXPECT_EQ(StringHelper::StringColor(static_cast<ColorString>(7), "plain"), "plain");
    EXPECT_EQ(StringHelper::StringColorHexan("gold", "#FFD700"), "<color=\"#FFD700\">gold</color>");
}

}  // namespace
