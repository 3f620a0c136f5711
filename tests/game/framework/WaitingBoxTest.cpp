/*
 * Exercises the waiting box, a popup made from a content template that can hide itself after a
 * time-out. Setup returns the scene's box, making it if needed, and shows it without a time-out;
 * ShowWaiting starts one, and a second call starts it afresh. Time-outs run in real time, so they
 * still fire while the game is paused. HideWaiting cancels a pending one, but closing the box with
 * the back key does not. The log lines serve as evidence of what ran.
 */
#include "game/framework/WaitingBox.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/content/ContentFolder.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/TestInput.h"
#include "engine/testing/TestWorld.h"
#include "engine/time/Time.h"
#include "game/framework/BaseScenes.h"
#include "tests/support/TempContent.h"

using namespace engine;
using engine::testing::TestInput;
using engine::testing::TestWorld;

namespace {

// Both lines are expected at error level, although showing and hiding are normal events.
const char* const kShowLine = "===========================Show Waiting==========================";
const char* const kHideLine = "===========================Hide Waiting==========================";

// The game's own content, with its waiting box template.
class WaitingBoxTest : public ::testing::Test {
protected:
    TestWorld world{0.1};
    WaitingBoxTest() {
        ContentFolder::Set(std::filesystem::path(LUMORA_SOURCE_DIR) / "content");
        SceneManager::RegisterBuilder("Game", [](Scene) { return true; });
        SceneManager::SetBuildList({"Game"});
        SceneManager::LoadFirstScene();
    }
    // The content folder is shared static state, so it is cleared here to keep this choice out of
    // later tests.
    ~WaitingBoxTest() override { ContentFolder::Set({}); }

    // Seconds of real time until the box is hidden, or -1 within `limit`.
    double SecondsUntilHidden(WaitingBox* box, double limit) {
        // Unscaled time keeps the measurement valid when a test sets the time scale to 0.
        double start = world.runtime().unscaledTime();
        if (!world.RunUntil([box] { return !box->gameObject()->activeSelf(); }, limit)) return -1;
        return world.runtime().unscaledTime() - start;
    }
};

TEST_F(WaitingBoxTest, SetupShowsTheTemplateOncePerSceneWithoutATimeOut) {
    WaitingBox* box = WaitingBox::Setup();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(world.log().Count(LogLevel::Error), 0);
    EXPECT_TRUE(box->gameObject()->activeSelf());
    EXPECT_EQ(box->canvas->sortingLayerName, "GUI Effect");
    EXPECT_EQ(box->canvas->sortingOrder, 1);
    ASSERT_TRUE(box->mainPanel);
    EXPECT_EQ(box->mainPanel->localScale().x, 0.0f) << "it pops in";
    EXPECT_EQ(box->backObj.Get(), box->GetComponent<BackObj>());
    EXPECT_EQ(WaitingBox::Setup(), box);
    // Still shown after 30 s, longer than the default time-out of 20 s, so Setup alone starts
    // none. The wait also lets the pop-in reach full scale.
    EXPECT_EQ(SecondsUntilHidden(box, 30), -1);
    EXPECT_FLOAT_EQ(box->mainPanel->localScale().x, 1.0f);

    // The number is kept because the box itself goes when the scene is loaded again.
    const int firstId = box->GetInstanceID();
    SceneManager::LoadScene("Game");
    world.Step();
    WaitingBox* again = WaitingBox::Setup();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->GetInstanceID(), firstId);
}

struct TimeOutCase {
    const char* name;
    float timeScale;
    std::function<void(WaitingBox&, TestWorld&)> show;
    double hiddenAfter;  // seconds of real time since the show began
};

class WaitingBoxTimeOut : public WaitingBoxTest, public ::testing::WithParamInterface<TimeOutCase> {};

TEST_P(WaitingBoxTimeOut, HidesAfterItsRealTimeTimeOut) {
    const TimeOutCase& c = GetParam();
    WaitingBox* box = WaitingBox::Setup();
    ASSERT_NE(box, nullptr);
    // Setup has already shown the box, so it is hidden and the log cleared to leave only the lines
    // of the case under test.
    box->HideWaiting();
    world.log().Clear();
    Time::SetTimeScale(c.timeScale);
    double start = world.runtime().unscaledTime();
    c.show(*box, world);
    // A case may let time pass while it shows the box, and that part belongs to the total.
    double shownFor = world.runtime().unscaledTime() - start;
    EXPECT_TRUE(box->gameObject()->activeSelf());
    // The tolerance is just above the 0.1 that the world is built with, as the box is only seen
    // hidden at a step. A box that never hides gives -1, which misses every expected value.
    EXPECT_NEAR(SecondsUntilHidden(box, 40) + shownFor, c.hiddenAfter, 0.11);
    EXPECT_EQ(world.log().Count(LogLevel::Info, "TimeOut"), 1);
    EXPECT_TRUE(world.log().Contains(LogLevel::Error, kShowLine));
    EXPECT_TRUE(world.log().Contains(LogLevel::Error, kHideLine));
    // Longer than the default time-out, so a second one left pending would be logged by now.
    world.RunFor(30);
    EXPECT_EQ(world.log().Count(LogLevel::Info, "TimeOut"), 1) << "one time-out at most";
}

INSTANTIATE_TEST_SUITE_P(
    Table, WaitingBoxTimeOut,
    ::testing::Values(
        TimeOutCase{"Default", 1, [](WaitingBox& b, TestWorld&) { b.ShowWaiting(); }, 20},
        TimeOutCase{"FiveSecondsWhilePaused", 0, [](WaitingBox& b, TestWorld&) { b.ShowWaiting(5); }, 5},
        TimeOutCase{"WithAction", 0, [](WaitingBox& b, TestWorld&) { b.ShowWaiting(3, [] {}); }, 3},
        TimeOutCase{"TwiceRestarts", 1,
                    [](WaitingBox& b, TestWorld& w) {
                        // The second call comes 5 s before the first time-out is due and starts a
                        // new 20 s, so the box hides at 15 + 20 = 35 s.
                        b.ShowWaiting();
                        w.RunFor(15);
                        b.ShowWaiting();
                    },
                    35}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WaitingBoxTest, HidingCancelsTheTimeOutButOtherClosesDoNot) {
    WaitingBox* box = WaitingBox::Setup();
    ASSERT_NE(box, nullptr);
    box->ShowWaiting(2);
    box->HideWaiting();
    // Runs past the 2 s, so a time-out that was not cancelled would be in the log.
    world.RunFor(3);
    EXPECT_FALSE(world.log().Contains("TimeOut"));

    GameObject::Create("Scene")->AddComponent<BaseScenes>();
    int offs = 0;
    box->moreActionOff = [&offs] { ++offs; };
    box->ShowWaiting(2);
    TestInput(world).PressKey(KeyCode::Escape);
    world.Step();
    EXPECT_FALSE(box->gameObject()->activeSelf()) << "the back key closed it";
    EXPECT_EQ(offs, 1);
    // The back key left the time-out pending, so it still logs its line, but the box is already
    // hidden and stays so.
    world.RunFor(2);
    EXPECT_EQ(world.log().Count(LogLevel::Info, "TimeOut"), 1) << "the pending time-out still fires";
    EXPECT_FALSE(box->gameObject()->activeSelf());
}

TEST(WaitingBoxSetup, ATemplateWithoutCanvasMakesNothing) {
    TestWorld world;
    lumora_test::TempContent content;
    // The template has the WaitingBox component but no canvas, which makes Setup fail after it has
    // found the template.
    content.Write("resources/UI/WaitingBox.json",
                  R"({"objects": [{"name": "WaitingBox", "rect": {}, "components": [{"type": "WaitingBox"}]}]})");
    EXPECT_EQ(WaitingBox::Setup(), nullptr);
    EXPECT_TRUE(world.log().Contains(LogLevel::Error, "has no canvas"));
    // Passing true includes inactive objects, so no half-made box may be left in the scene.
    EXPECT_EQ(Object::FindObjectOfType<WaitingBox>(true), nullptr);
}

}  // namespace
