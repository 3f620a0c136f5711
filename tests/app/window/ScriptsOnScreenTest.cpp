// Texts of every script the game ships drawn through the window's text path (a text label on a
// canvas, the scene renderer, the text cache), offscreen: each letter a real glyph and not the
// missing-glyph box, Arabic joined and read right to left, right-to-left texts starting at the
// right.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Text.h"
#include "tests/support/CaseName.h"
#include "tests/support/OffscreenFrontend.h"
#include "tests/support/UiFixture.h"

using namespace engine;
using lumora_test::OffscreenFrontend;

namespace {

// The lit pixels of the target within a rectangle, cropped to where there is ink.
struct Ink {
    int x0 = 0, y0 = 0, w = 0, h = 0;  // target pixels
    std::vector<bool> lit;

    [[nodiscard]] bool empty() const { return w == 0; }
    [[nodiscard]] bool At(int x, int y) const { return lit[static_cast<size_t>(y * w + x)]; }
    bool operator==(const Ink& o) const { return w == o.w && h == o.h && lit == o.lit; }

    // Spans of columns with ink, left to right.
    [[nodiscard]] std::vector<std::pair<int, int>> Columns() const {
        std::vector<std::pair<int, int>> spans;
        for (int x = 0; x < w; ++x) {
            bool any = false;
            for (int y = 0; y < h && !any; ++y) any = At(x, y);
            if (!any) continue;
            if (!spans.empty() && spans.back().second == x) spans.back().second = x + 1;
            else spans.emplace_back(x, x + 1);
        }
        return spans;
    }
    // Widths of the ink left and right of the widest gap: the two words of a two-word text.
    [[nodiscard]] std::pair<int, int> SidesOfWidestGap() const {
        auto spans = Columns();
        size_t at = 0;
        int widest = -1;
        for (size_t i = 1; i < spans.size(); ++i)
            if (spans[i].first - spans[i - 1].second > widest) {
                widest = spans[i].first - spans[i - 1].second;
                at = i;
            }
        if (at == 0) return {w, 0};
        return {spans[at - 1].second - spans.front().first, spans.back().second - spans[at].first};
    }

    static Ink Of(const SDL_Surface* s, int rx0, int ry0, int rx1, int ry1) {
        Ink ink;
        rx0 = std::max(rx0, 0), ry0 = std::max(ry0, 0), rx1 = std::min(rx1, s->w), ry1 = std::min(ry1, s->h);
        auto lit = [s](int x, int y) {
            Uint32 p = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
            return ((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF)) > 3 * 110;
        };
        int x0 = rx1, y0 = ry1, x1 = rx0, y1 = ry0;
        for (int y = ry0; y < ry1; ++y)
            for (int x = rx0; x < rx1; ++x)
                if (lit(x, y)) {
                    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x + 1), y1 = std::max(y1, y + 1);
                }
        if (x1 <= x0) return ink;
        ink = {x0, y0, x1 - x0, y1 - y0, {}};
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) ink.lit.push_back(lit(x, y));
        return ink;
    }
};

std::vector<std::string> LettersOf(const std::string& utf8) {
    std::vector<std::string> out;
    for (size_t i = 0; i < utf8.size();) {
        auto b = static_cast<unsigned char>(utf8[i]);
        size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        out.push_back(utf8.substr(i, n));
        i += n;
    }
    return out;
}

// A label across the middle of a half-size screen, white on black.
class ScriptsOnScreen : public ::testing::Test {
protected:
    ScriptsOnScreen() {
        Canvas* root = lumora_test::MakeCanvas("Root");
        label = lumora_test::MakeRect(root->transform(), "Label", {}, {1000, 300})->gameObject()->AddComponent<Text>();
        label->fontSize = 64;  // 32 pixels on this target
        label->alignment = TextAnchor::MiddleCenter;
        label->color = Color::white();
    }

    Ink Draw(const std::string& text) {
        label->SetText(text);
        world.Step();
        view.Draw();
        const Rect r = OffscreenFrontend::ScreenRectOf(*label->gameObject());
        const float s = static_cast<float>(view.target().surface()->w) / static_cast<float>(Screen::width());
        const int h = view.target().surface()->h;
        return Ink::Of(view.target().surface(), static_cast<int>(r.x * s), h - static_cast<int>(r.yMax() * s),
                       static_cast<int>(r.xMax() * s), h - static_cast<int>(r.y * s));
    }

    engine::testing::TestWorld world;
    OffscreenFrontend view{world, 540, 960};
    Text* label = nullptr;
};

struct ScriptCase {
    const char* script;
    std::string text;
    friend void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.script; }
};

class ScriptsOnScreenDraw : public ScriptsOnScreen, public ::testing::WithParamInterface<ScriptCase> {};

// No letter of the text comes out as the box drawn for a character that no font has.
TEST_P(ScriptsOnScreenDraw, EveryLetterAsAGlyphNotTheMissingGlyphBox) {
    const Ink box = Draw("\u0378");  // unassigned: no font has it
    ASSERT_FALSE(box.empty()) << "the missing-glyph box itself draws";
    const Ink whole = Draw(GetParam().text);
    ASSERT_FALSE(whole.empty());
    EXPECT_GT(whole.w, whole.h) << "a line of text, wider than tall";
    int checked = 0;
    for (const std::string& letter : LettersOf(GetParam().text)) {
        if (letter == " ") continue;
        const Ink alone = Draw(letter);
        ASSERT_FALSE(alone.empty()) << letter;
        EXPECT_FALSE(alone == box) << "'" << letter << "' draws as the missing-glyph box";
        ++checked;
    }
    EXPECT_GT(checked, 3);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScriptsOnScreenDraw,
    ::testing::Values(ScriptCase{"Latin", "Level Complete! Ñandú"}, ScriptCase{"Vietnamese", "Màn thưởng"},
                      ScriptCase{"Cyrillic", "Бонусный уровень"}, ScriptCase{"Japanese", "ボーナスレベル解放！"},
                      ScriptCase{"Chinese", "奖励关卡已解锁"}, ScriptCase{"Korean", "보너스 레벨"},
                      // Thai marks sit on their consonant; the consonants and vowels standing alone are checked.
                      ScriptCase{"Thai", "กขคดตนบปมยรลวสหอเแโใไา"}, ScriptCase{"Arabic", "مستوى إضافي"}),
    lumora_test::PrintedName());

// Arabic letters join: the word differs from the same letters kept apart by zero-width
// non-joiners, which draw them in their standalone forms, and it is narrower.
TEST_F(ScriptsOnScreen, ArabicLettersAreJoinedIntoTheirShapedForms) {
    const Ink shaped = Draw("مستوى");
    const Ink apart = Draw("م\u200Cس\u200Cت\u200Cو\u200Cى");
    ASSERT_FALSE(shaped.empty());
    ASSERT_FALSE(apart.empty());
    EXPECT_FALSE(shaped == apart);
    EXPECT_LT(shaped.w * 10, apart.w * 9) << "joined " << shaped.w << " px, apart " << apart.w << " px";
}

struct OrderCase {
    const char* name;
    std::string text;
    std::string left, right;  // the word seen on each side
    friend void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }
};

class ScriptsOnScreenOrder : public ScriptsOnScreen, public ::testing::WithParamInterface<OrderCase> {};

// Words of a two-word text land on the side their reading order puts them: an Arabic text
// reads from the right, a Latin word inside it stays whole at its end (the left), and an
// English text keeps reading from the left.
TEST_P(ScriptsOnScreenOrder, WordsLandWhereTheirReadingOrderPutsThem) {
    const OrderCase& c = GetParam();
    const int left = Draw(c.left).w, right = Draw(c.right).w;
    ASSERT_GT(std::max(left, right), std::min(left, right) * 2) << "the words must differ clearly in width";
    auto [seenLeft, seenRight] = Draw(c.text).SidesOfWidestGap();
    EXPECT_NEAR(seenLeft, left, left / 5 + 2);
    EXPECT_NEAR(seenRight, right, right / 5 + 2);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScriptsOnScreenOrder,
    ::testing::Values(OrderCase{"ArabicLongThenShort", "الإعدادات لا", "لا", "الإعدادات"},
                      OrderCase{"ArabicShortThenLong", "لا الإعدادات", "الإعدادات", "لا"},
                      OrderCase{"LatinWordInArabic", "الإعدادات OK", "OK", "الإعدادات"},
                      OrderCase{"NumberInArabic", "الإعدادات 12", "12", "الإعدادات"},
                      OrderCase{"ArabicWordInEnglish", "Settings لا", "Settings", "لا"}),
    lumora_test::PrintedName());

// Where the layout says "start" (the left column), an Arabic text begins at the right edge of
// its rectangle, line by line, while an English one begins at the left.
TEST_F(ScriptsOnScreen, RightToLeftTextsStartAtTheRightEdge) {
    label->alignment = TextAnchor::UpperLeft;
    const Rect r = OffscreenFrontend::ScreenRectOf(*label->gameObject());
    const float s = static_cast<float>(view.target().surface()->w) / static_cast<float>(Screen::width());
    const int rectLeft = static_cast<int>(r.x * s), rectRight = static_cast<int>(r.xMax() * s);
    const Ink english = Draw("Settings");
    EXPECT_LE(english.x0 - rectLeft, 4);
    EXPECT_GT(rectRight - (english.x0 + english.w), 100);
    const Ink arabic = Draw("الإعدادات");
    EXPECT_LE(rectRight - (arabic.x0 + arabic.w), 4);
    EXPECT_GT(arabic.x0 - rectLeft, 100);
    // Each line of an Arabic text starts at the right: the short second line too.
    const Ink lines = Draw("الإعدادات\nلا");
    const Ink secondLine = Ink::Of(view.target().surface(), rectLeft, lines.y0 + lines.h / 2 + 2, rectRight, lines.y0 + lines.h);
    ASSERT_FALSE(secondLine.empty());
    EXPECT_LE(rectRight - (secondLine.x0 + secondLine.w), 4);
    EXPECT_GT(secondLine.x0 - lines.x0, lines.w / 2) << "the short line is not at the block's left";
}

}  // namespace
