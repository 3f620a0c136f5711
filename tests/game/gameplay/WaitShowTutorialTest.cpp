/*
 * Checks when the WaitShowTutorial nudge shows its hand: after waitTime of idle game time,
 * restarted by a found item, paused by a hint, and silent in some levels. Tests move time with
 * world.RunFor and send the game's events through Observer, then read whether the hand object is
 * active.
 */
#include "game/gameplay/WaitShowTutorial.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestWorld.h"
#include "engine/time/Time.h"
#include "game/framework/YarbBase/Observer.h"
#include "game/framework/YarbBase/ObserverName.h"
#include "game/gameplay/DataManager.h"
#include "game/screens/UIManager.h"

namespace {

using engine::GameObject;
using YarbBase::DesignPattern::Observer;
using YarbBase::DesignPattern::ObserverName;

class WaitShowTutorialTest : public ::testing::Test {
protected:
    // The nudge is configured before the first frame runs. The hand has to start hidden, and
    // position 3 avoids the first one, where the nudge stays silent.
    WaitShowTutorialTest() {
        DataManager::SetCurrentLevel(3);
        hud = GameObject::Create("HUD")->AddComponent<UIManager>();
        nudge = GameObject::Create("Nudge")->AddComponent<WaitShowTutorial>();
        nudge->waitTime = 5;
        nudge->showAllLevel = true;
        nudge->hand = GameObject::CreateUI("Hand");
        nudge->hand->SetActive(false);
        nudge->btnHint = GameObject::CreateUI("HintButton");
    }
    // The time scale is global, so it is put back even when a test stops early on a failed
    // assertion.
    ~WaitShowTutorialTest() override { engine::Time::SetTimeScale(1); }

    bool HandShown() const { return nudge->hand->activeSelf(); }

    // Declared before the references, so the world exists before objects are created and outlives
    // them. With steps of 0.1 s, tests check at 4.85 s and 5.15 s to keep clear of the 5 s mark.
    engine::testing::TestWorld world{0.1};
    engine::Ref<UIManager> hud;
    engine::Ref<WaitShowTutorial> nudge;
};

TEST_F(WaitShowTutorialTest, ShowsAfterIdleGameTimeOnceUntilTheNextTap) {
    world.RunFor(4.85);
    EXPECT_FALSE(HandShown());
    world.RunFor(0.3);
    EXPECT_TRUE(HandShown());
    EXPECT_TRUE(nudge->btnHint->activeSelf());

    // A found item hides the hand and starts the full 5 s again.
    Observer::Instance().Notify(ObserverName::CLICK_FIND_ITEM);
    EXPECT_FALSE(HandShown());
    world.RunFor(4.85);
    EXPECT_FALSE(HandShown());
    world.RunFor(0.3);
    EXPECT_TRUE(HandShown());

    // Once ended, the countdown does not show the hand again by itself.
    nudge->hand->SetActive(false);
    world.RunFor(10);
    EXPECT_FALSE(HandShown());
}

// The 3 s before the stop still count: 3 + 1.85 = 4.85 s is too early, 0.3 s more is enough.
TEST_F(WaitShowTutorialTest, StandsStillWhileTheTimeScaleIsZero) {
    world.RunFor(3);
    engine::Time::SetTimeScale(0);
    world.RunFor(30);
    EXPECT_FALSE(HandShown());
    engine::Time::SetTimeScale(1);
    world.RunFor(1.85);
    EXPECT_FALSE(HandShown());
    world.RunFor(0.3);
    EXPECT_TRUE(HandShown());
}

TEST_F(WaitShowTutorialTest, ABoughtHintHidesAndPausesTheNudgeUntilItsItemIsTapped) {
    world.RunFor(5.2);
    ASSERT_TRUE(HandShown());
    Observer::Instance().Notify(ObserverName::SHOW_HINT);
    EXPECT_FALSE(HandShown());
    EXPECT_TRUE(nudge->isShowHint);
    // Twice the waiting time passes, so a countdown that was merely restarted would show the hand.
    world.RunFor(10);
    EXPECT_FALSE(HandShown());

    Observer::Instance().Notify(ObserverName::HINT_DISABLE);
    Observer::Instance().Notify(ObserverName::CLICK_FIND_ITEM);
    world.RunFor(5.2);
    EXPECT_TRUE(HandShown());
}

struct SilentCase {
    const char* name;
    int position;
    bool showAllLevel;
    std::vector<int> levelShow;
    bool won;
    bool shows;
};

// Each case builds its own nudge and hand, so the fixture's pair cannot affect the result. The
// first position stays silent even though it is listed and showAllLevel is set.
TEST_F(WaitShowTutorialTest, SilentOnFirstPositionOutsideItsPositionsAndAfterTheWin) {
    const SilentCase cases[] = {
        {"every level", 3, true, {}, false, true},
        {"listed position", 3, false, {2, 3}, false, true},
        {"unlisted position", 4, false, {2, 3}, false, false},
        {"first position", 1, true, {1}, false, false},
        {"won", 3, true, {}, true, false},
    };
    for (const SilentCase& c : cases) {
        SCOPED_TRACE(c.name);
        DataManager::SetCurrentLevel(c.position);
        auto* fresh = GameObject::Create("Nudge")->AddComponent<WaitShowTutorial>();
        fresh->waitTime = 2;
        fresh->showAllLevel = c.showAllLevel;
        fresh->levelShow = c.levelShow;
        fresh->hand = GameObject::CreateUI("Hand");
        fresh->hand->SetActive(false);
        fresh->btnHint = GameObject::CreateUI("HintButton");
        hud->isWin = c.won;
        world.RunFor(3);
        EXPECT_EQ(fresh->hand->activeSelf(), c.shows);
        // Only the first position hides the hint button.
        EXPECT_EQ(fresh->btnHint->activeSelf(), c.position != 1);
        engine::Object::Destroy(fresh->gameObject());
        // Destroy takes effect with the frame, so this step removes the nudge before the next case
        // starts.
        world.Step();
    }
}

}  // namespace
