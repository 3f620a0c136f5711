// How texts are laid out for the window: where lines break in scripts with and without spaces,
// which characters the font chain cannot draw, and which texts run right to left.
#include "app/window/TextLayout.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/window/FontChain.h"
#include "engine/testing/TestWorld.h"
#include "tests/support/CaseName.h"

using lumora::window::FontChain;
using lumora::window::TextLayout;

namespace {

std::u32string Letters(const std::string& utf8) {
    std::u32string out;
    for (size_t i = 0; i < utf8.size();) {
        auto b = static_cast<unsigned char>(utf8[i]);
        int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        char32_t c = n == 1 ? b : n == 2 ? b & 0x1F : n == 3 ? b & 0x0F : b & 0x07;
        for (int k = 1; k < n && i + static_cast<size_t>(k) < utf8.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]) & 0x3F);
        out += c;
        i += static_cast<size_t>(n);
    }
    return out;
}

std::string WithoutSpaces(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != ' ') out += c;
    return out;
}

class Layout : public ::testing::Test {
protected:
    engine::testing::TestWorld world;  // captures the log
    FontChain fonts{FontChain::SystemFaces()};
    TextLayout layout{fonts};
};

struct WrapCase {
    const char* name;
    std::string text;
    int wrap;
    // Letters no line may start with, and letters no line may end with (the line is cut after them).
    std::u32string neverFirst;
    std::u32string neverLast;
    bool breaksAtSpacesOnly;
    friend void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }
};

class LayoutWraps : public Layout, public ::testing::WithParamInterface<WrapCase> {};

// The lines come back in reading order with nothing lost but the spaces they break at, none
// is wider than the wrap width, and each script breaks where its readers expect.
TEST_P(LayoutWraps, IntoLinesNoWiderThanTheWrapWidthWhereTheScriptAllows) {
    const WrapCase& c = GetParam();
    const int px = 28;
    const auto lines = layout.Lines(c.text, px, c.wrap);
    ASSERT_GE(lines.size(), 2u) << "the text should need more than one line";
    std::string joined;
    for (const auto& line : lines) {
        ASSERT_FALSE(line.empty());
        joined += line;
        auto drawn = layout.Render(line, px, 0, TextLayout::Align::Left);
        ASSERT_TRUE(drawn.surface);
        EXPECT_LE(drawn.surface->w, c.wrap) << line;
        SDL_FreeSurface(drawn.surface);
        const std::u32string letters = Letters(line);
        EXPECT_EQ(c.neverFirst.find(letters.front()), std::u32string::npos) << "line starts badly: " << line;
        EXPECT_EQ(c.neverLast.find(letters.back()), std::u32string::npos) << "line ends badly: " << line;
    }
    EXPECT_EQ(WithoutSpaces(joined), WithoutSpaces(c.text));
    if (c.breaksAtSpacesOnly) {
        std::string rebuilt;
        for (const auto& line : lines) rebuilt += (rebuilt.empty() ? "" : " ") + line;
        EXPECT_EQ(rebuilt, c.text) << "a word was cut";
    }
    auto whole = layout.Render(c.text, px, c.wrap, TextLayout::Align::Left);
    ASSERT_TRUE(whole.surface);
    EXPECT_LE(whole.surface->w, c.wrap);
    SDL_FreeSurface(whole.surface);
}

// Closing marks and small kana stay with the letter before them; Thai vowels and tone marks
// stay with their consonant (a line neither starts with one that follows its consonant nor
// ends with one written before it).
const std::u32string kJapaneseNeverFirst = U"。、！？」）ゃゅょっャュョッー";
const std::u32string kThaiNeverFirst = U"\u0E30\u0E31\u0E32\u0E33\u0E34\u0E35\u0E36\u0E37\u0E38\u0E39\u0E3A\u0E45"
                                       U"\u0E47\u0E48\u0E49\u0E4A\u0E4B\u0E4C\u0E4D\u0E4E";
const std::u32string kThaiNeverLast = U"\u0E40\u0E41\u0E42\u0E43\u0E44";

INSTANTIATE_TEST_SUITE_P(
    Table, LayoutWraps,
    ::testing::Values(
        WrapCase{"English", "We use your data to show you ads that suit you and to learn how the game is played.", 300,
                 U"", U"", true},
        WrapCase{"Russian", "Мы используем ваши данные, чтобы показывать подходящую рекламу.", 300, U"", U"", true},
        WrapCase{"Japanese", "お客様のデータは、あなたに合った広告の表示とゲームの遊ばれ方の把握に使用します。同意しますか？", 300,
                 kJapaneseNeverFirst, U"「（", false},
        WrapCase{"Chinese", "我们会使用你的数据来展示适合你的广告，并了解大家如何玩这款游戏。你同意吗？", 300, U"，。？",
                 U"", false},
        // Korean puts spaces between words and breaks its lines there, not between syllables.
        WrapCase{"Korean", "회원님께 맞는 광고를 보여 드리고 게임 이용 방식을 알아보기 위해 데이터를 사용합니다. 동의하시나요?", 300,
                 U"", U"", true},
        WrapCase{"Thai", "เราใช้ข้อมูลของคุณเพื่อแสดงโฆษณาที่เหมาะกับคุณและเพื่อเรียนรู้ว่าผู้คนเล่นเกมอย่างไร", 300,
                 kThaiNeverFirst, kThaiNeverLast, false},
        WrapCase{"Arabic", "نستخدم بياناتك لعرض إعلانات تناسبك ولمعرفة طريقة لعب اللعبة. هل توافق؟", 300, U"", U"", true},
        // A word wider than the line is cut between its letters rather than left overflowing.
        WrapCase{"OverlongWord", "Pneumonoultramicroscopicsilicovolcanoconiosis", 200, U"", U"", false}),
    lumora_test::PrintedName());

TEST_F(Layout, ParagraphsBreakAtLineFeedsAndAnUnwrappedTextKeepsEachOnOneLine) {
    EXPECT_EQ(layout.Lines("Sound\nMusic", 28, 0), (std::vector<std::string>{"Sound", "Music"}));
    EXPECT_EQ(layout.Lines("Sound \n\nMusic", 28, 0), (std::vector<std::string>{"Sound", "", "Music"}));
    EXPECT_EQ(layout.Lines("We use your data to show you ads", 28, 0).size(), 1u);
}

struct MissingCase {
    const char* name;
    std::string text;
    std::vector<char32_t> missing;
    friend void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.name; }
};

class LayoutMissing : public Layout, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(LayoutMissing, NamesEachCharacterNoFontHas) {
    EXPECT_EQ(layout.MissingGlyphs(GetParam().text), GetParam().missing);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LayoutMissing,
    ::testing::Values(MissingCase{"Latin", "Level Complete! Ñandú ß", {}},
                      MissingCase{"Vietnamese", "Đã mở khóa màn thưởng!", {}},
                      MissingCase{"Cyrillic", "Бонусный уровень", {}},
                      MissingCase{"Japanese", "ボーナスレベル解放！", {}},
                      MissingCase{"Korean", "보너스 레벨 잠금 해제!", {}},
                      MissingCase{"Chinese", "奖励关卡已解锁！", {}},
                      MissingCase{"Thai", "ปลดล็อกด่านโบนัสแล้ว!", {}},
                      MissingCase{"Arabic", "تم فتح المستوى الإضافي!", {}},
                      // Invisible marks (joiners, direction marks) need no glyph.
                      MissingCase{"Invisible", "a\u200Cb\u200Dc\u200Fd\u2069", {}},
                      // Unassigned code points and a private-use letter: each named once.
                      MissingCase{"Unassigned", "a\u0378b\u0378\U000F0001", {0x0378, 0xF0001}}),
    lumora_test::PrintedName());

struct DirectionCase {
    const char* name;
    std::string text;
    bool rightToLeft;
    friend void PrintTo(const DirectionCase& c, std::ostream* os) { *os << c.name; }
};

class LayoutDirection : public Layout, public ::testing::WithParamInterface<DirectionCase> {};

TEST_P(LayoutDirection, FollowsTheFirstLetterWithADirection) {
    EXPECT_EQ(TextLayout::StartsRightToLeft(GetParam().text), GetParam().rightToLeft);
    auto drawn = layout.Render(GetParam().text, 28, 0, TextLayout::Align::Left);
    ASSERT_TRUE(drawn.surface);
    EXPECT_EQ(drawn.rightToLeft, GetParam().rightToLeft);
    SDL_FreeSurface(drawn.surface);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LayoutDirection,
    ::testing::Values(DirectionCase{"English", "Level 3", false}, DirectionCase{"Arabic", "المستوى 3", true},
                      DirectionCase{"DigitsThenArabic", "3 المستوى", true},
                      DirectionCase{"EnglishThenArabic", "Level المستوى", false},
                      DirectionCase{"Hebrew", "שלום", true}, DirectionCase{"DigitsOnly", "3/12", false}),
    lumora_test::PrintedName());

TEST_F(Layout, ATextOfOnlySpacesOrControlsDrawsNothingAndBadBytesDrawAsReplacements) {
    EXPECT_FALSE(layout.Render("   ", 28, 0, TextLayout::Align::Left).surface);
    EXPECT_FALSE(layout.Render("\x01\x02", 28, 0, TextLayout::Align::Left).surface);
    auto bad = layout.Render("a\xFF\xFE" "b", 28, 0, TextLayout::Align::Left);
    ASSERT_TRUE(bad.surface);
    auto replaced = layout.Render("a\uFFFD\uFFFDb", 28, 0, TextLayout::Align::Left);
    ASSERT_TRUE(replaced.surface);
    EXPECT_EQ(bad.surface->w, replaced.surface->w);
    SDL_FreeSurface(bad.surface);
    SDL_FreeSurface(replaced.surface);
}

}  // namespace
