// Something over the whole game (a full-screen ad's own screen): while it is up no touch, mouse
// button or key reaches the game, and what was held when it came is let go without a release,
// so no press of before ends in a click or a key-up.
#include "engine/input/ScreenCover.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputState.h"
#include "engine/testing/TestInput.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Image.h"
#include "tests/support/UiFixture.h"

using namespace engine;
using engine::testing::TestInput;
using engine::testing::TestWorld;
using lumora_test::DragJournal;
using lumora_test::PointerJournal;

namespace {

constexpr Vector2 kItem{540, 960};
const int kAd = 0;  // the cover's owner

// What the game saw of the input in one frame.
struct Seen {
    int touches = 0;
    bool keyDown = false, keyUp = false, key = false, mouse = false, mouseUp = false;
};

// A world with one pressable item, and a record of what the game read after each frame run through
// Step(). world comes before input because input is built from it.
struct Stage {
    TestWorld world;
    TestInput input{world};
    std::vector<Seen> frames;

    Stage() {
        // The journal is reached through static calls and not owned by the Stage, so each case
        // starts by emptying it.
        PointerJournal::Lines().clear();
        auto* canvas = lumora_test::MakeCanvas("Canvas");
        lumora_test::MakeImage(canvas->transform(), "item", {0, 0}, {400, 400})->gameObject()->AddComponent<DragJournal>();
        // Steps the world directly, so this setup frame is not recorded and frames starts empty.
        world.Step();
    }
    void Step() {
        world.Step();
        frames.push_back(Seen{Input::touchCount(), Input::GetKeyDown(KeyCode::A), Input::GetKeyUp(KeyCode::A),
                              Input::GetKey(KeyCode::A), Input::GetMouseButton(0), Input::GetMouseButtonUp(0)});
    }
    static void Cover() { ScreenCover::Current().Show(&kAd, "Interstitial ad"); }
    static void Uncover() { ScreenCover::Current().Hide(&kAd); }
};

// One way of holding input when the cover arrives. releaseUnderTheCover decides whether release
// runs while the cover is up or after it has gone; journal is the exact list
// PointerJournal::Presses() must give at the end.
struct HeldCase {
    const char* name;
    std::function<void(TestInput&)> press;
    std::function<void(TestInput&)> release;
    bool releaseUnderTheCover;
    std::vector<std::string> journal;
};

class ScreenCoverHeld : public ::testing::TestWithParam<HeldCase> {};

TEST_P(ScreenCoverHeld, WhatWasHeldIsLetGoWithoutAReleaseWhenTheCoverComes) {
    const HeldCase& c = GetParam();
    Stage s;
    c.press(s.input);
    s.Step();
    s.Step();
    Stage::Cover();
    // Two frames are recorded by now, so this is 2 and the loop below checks frames 2 to 6: three
    // under the cover and two after it.
    const size_t coveredFrom = s.frames.size();
    s.Step();
    EXPECT_TRUE(s.input.state().pressesCanceled());
    if (c.releaseUnderTheCover) c.release(s.input);
    s.Step();
    EXPECT_FALSE(s.input.state().pressesCanceled()) << "only the frame the cover came";
    s.Step();
    Stage::Uncover();
    // Here the input is still held when the cover goes. Frames 5 and 6 must show neither the old
    // hold nor its release.
    if (!c.releaseUnderTheCover) c.release(s.input);
    s.Step();
    s.Step();
    for (size_t f = coveredFrom; f < s.frames.size(); ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        const Seen& seen = s.frames[f];
        EXPECT_EQ(seen.touches, 0);
        EXPECT_FALSE(seen.key || seen.keyDown || seen.keyUp);
        EXPECT_FALSE(seen.mouse || seen.mouseUp);
    }
    // Pointer cases end with item.up but without the item.click a finished tap adds. Key cases
    // expect an empty list, so the frame loop is what tests them.
    EXPECT_EQ(PointerJournal::Presses(), c.journal);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenCoverHeld,
    ::testing::Values(
        HeldCase{"FingerLiftedUnderTheCover", [](TestInput& in) { in.TouchDown(0, kItem); },
                 [](TestInput& in) { in.TouchUp(0); }, true, {"item.down", "item.up"}},
        HeldCase{"FingerLiftedAfterTheCover", [](TestInput& in) { in.TouchDown(0, kItem); },
                 [](TestInput& in) { in.TouchUp(0); }, false, {"item.down", "item.up"}},
        HeldCase{"FingerDragging",
                 [](TestInput& in) {
                     in.TouchDown(0, kItem);
                     // Gives the press a frame of its own, so the move that follows drags a finger
                     // already down. This frame bypasses Stage::Step and is not recorded.
                     in.StepWorld();
                     in.TouchMove(0, kItem + Vector2{60, 0});
                 },
                 [](TestInput& in) { in.TouchUp(0); }, true, {"item.down", "item.begin", "item.drag", "item.end", "item.up"}},
        HeldCase{"MouseButton",
                 [](TestInput& in) {
                     in.MouseMove(kItem);
                     in.MouseDown();
                 },
                 [](TestInput& in) { in.MouseUp(); }, true, {"item.down", "item.up"}},
        HeldCase{"KeyReleasedUnderTheCover", [](TestInput& in) { in.KeyDown(KeyCode::A); },
                 [](TestInput& in) { in.KeyUp(KeyCode::A); }, true, {}},
        HeldCase{"KeyReleasedAfterTheCover", [](TestInput& in) { in.KeyDown(KeyCode::A); },
                 [](TestInput& in) { in.KeyUp(KeyCode::A); }, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScreenCover, NothingPressedUnderTheCoverReachesTheGameAndInputComesBackAfterIt) {
    Stage s;
    Stage::Cover();
    s.input.Tap(kItem);
    s.input.PressKey(KeyCode::A);
    s.input.Click(kItem);
    s.input.Drag(kItem, kItem + Vector2{200, 0}, 4);
    s.Step();
    EXPECT_TRUE(PointerJournal::Lines().empty());
    EXPECT_EQ(ScreenCover::Current().shown(), 1);
    Stage::Uncover();
    // Tap runs its own frames, so the journal can be read right after it. The exact list also
    // shows that nothing sent under the cover was kept for later.
    s.input.Tap(kItem);
    EXPECT_EQ(PointerJournal::Presses(), (std::vector<std::string>{"item.down", "item.up", "item.click"}));
    s.input.KeyDown(KeyCode::A);
    s.Step();
    EXPECT_TRUE(s.frames.back().keyDown);
}

TEST(ScreenCover, TwoCoversHoldTheGameUntilBothAreGoneAndTheLastIsOnTop) {
    TestWorld world;
    // Both are 0 yet count as two owners: a cover is known by the address passed to Show.
    const int interstitial = 0, appOpen = 0;
    auto& cover = ScreenCover::Current();
    cover.Show(&interstitial, "Interstitial ad", 3);
    cover.Show(&appOpen, "App-open ad");
    cover.Show(&interstitial, "Interstitial ad", 4);  // the same owner again: still one cover
    ASSERT_EQ(cover.entries().size(), 2u);
    // The repeated Show changed until from 3 to 4 but left the entry in its place, so the app-open
    // cover is still last.
    EXPECT_EQ(cover.entries().back().title, "App-open ad");
    EXPECT_EQ(cover.entries().front().until, 4);
    cover.Hide(&interstitial);
    EXPECT_TRUE(cover.covered());
    EXPECT_TRUE(cover.CoveredBy(&appOpen));
    cover.Hide(&appOpen);
    EXPECT_FALSE(cover.covered());
    // shown() counts covers that have come up, not calls or covers still up: three calls by two
    // owners give 2, even after both are hidden.
    EXPECT_EQ(cover.shown(), 2);
}

}  // namespace
