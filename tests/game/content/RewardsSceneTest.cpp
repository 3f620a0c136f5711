// The shipped reward scene: the coin burst on the Space key, the reward widgets and a coin.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/media/AudioSource.h"
#include "engine/media/ParticleSystem.h"
#include "engine/testing/TestInput.h"
#include "engine/testing/TestWorld.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/screens/Coin.h"
#include "game/screens/ParticleControl.h"
#include "game/screens/RewardElement.h"
#include "game/screens/RewardItem.h"
#include "game/screens/UIParticleSystem.h"
#include "tests/support/ShippedScene.h"

using namespace engine;
using engine::testing::TestInput;
using engine::testing::TestWorld;
using lumora_test::ShippedScene;

namespace {

// Each test gets a freshly loaded "Rewards" scene and finds its widgets by type. The coin tests
// count callbacks while the world steps, whereas the widget and single-coin tests call a method
// and check the state before and after a set time.
class RewardsScene : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(scene.Load("Rewards")); }
    // Declared first because scene and input are built from it; members are destroyed in reverse,
    // so it also outlives both.
    TestWorld world{1.0 / 60};
    ShippedScene scene{world};
    TestInput input{world};
};

TEST_F(RewardsScene, SpaceBurstsFiftyCoinsThatAllReachTheTarget) {
    auto* control = Object::FindObjectOfType<ParticleControl>();
    ASSERT_NE(control, nullptr);
    int added = 0;
    int ended = 0;
    control->onCoinAdded = [&added] { ++added; };
    control->onControlledParticlesEnded = [&ended] { ++ended; };
    int coinSoundStarts = 0;
    // Holds the previous check's state, so a start is counted only when the sound goes from silent
    // to playing: silent, playing, playing, silent adds one.
    bool wasPlaying = false;

    int mostQuads = 0;
    input.PressKey(KeyCode::Space);
    // No step is asked for between the key press and this check, so PressKey itself must bring the
    // burst to its start.
    EXPECT_TRUE(control->releaseCoinsSound->isPlaying());
    EXPECT_FLOAT_EQ(control->transform()->position().x, 540);
    EXPECT_FLOAT_EQ(control->transform()->position().y, 960);
    ASSERT_TRUE(world.RunUntil(
        [&] {
            // Looked up again at each check, since there may be none at that moment. The highest
            // count is kept because the mesh can hold fewer quads by the time the burst ends.
            if (auto* drawn = Object::FindObjectOfType<UIParticleSystem>())
                mostQuads = std::max(mostQuads, drawn->builtMesh()->quadCount());
            bool playing = control->coinSound->isPlaying();
            if (playing && !wasPlaying) ++coinSoundStarts;
            wasPlaying = playing;
            return ended == 1;
        },
        5));
    EXPECT_EQ(added, 50);
    EXPECT_EQ(coinSoundStarts, 1);
    EXPECT_EQ(mostQuads, 50) << "the burst is drawn as interface quads, one a coin";
    // A few frames for the finished burst's particle system to be removed before the count.
    world.StepFrames(3);
    EXPECT_EQ(Object::FindObjectsOfType<ParticleSystem>().size(), 1u) << "only the coin's own burst is left";
    EXPECT_TRUE(world.log().Contains(LogLevel::Info, "Live coins: 50"));
}

struct BurstCase {
    const char* name;
    float pTime;
    // Must be in ascending order: the start loop stops at the first time not yet reached.
    std::vector<double> startsAt;  // seconds after the first burst
};

// Adds a parameter to the scene fixture, so only the tests of this class repeat per case.
class RewardsBursts : public RewardsScene, public ::testing::WithParamInterface<BurstCase> {};

// Bursts of 50 from the shipped controller: each coin of each burst reaches the target once, also
// when bursts overlap and when the flight outlasts the half second of emission.
TEST_P(RewardsBursts, EveryCoinOfEveryBurstArrivesAndEachBurstEndsOnce) {
    const BurstCase& c = GetParam();
    auto* control = Object::FindObjectOfType<ParticleControl>();
    ASSERT_NE(control, nullptr);
    control->pTime = c.pTime;
    int added = 0, ended = 0, completed = 0;
    control->onCoinAdded = [&added] { ++added; };
    control->onControlledParticlesEnded = [&ended] { ++ended; };
    // Start times are measured from here, as the clock need not be at zero once the scene is
    // loaded.
    const double start = Time::timeAsDouble();
    size_t started = 0;
    const int bursts = static_cast<int>(c.startsAt.size());
    // The limit grows with the flight time: 7.5 s for a pTime of 1.5, which leaves 6.7 s for a
    // second burst started at 0.8.
    ASSERT_TRUE(world.RunUntil(
        [&] {
            // Bursts start from inside the wait's condition, so a later one can begin while an
            // earlier one is in flight. The loop also catches up if several fall due in one step.
            while (started < c.startsAt.size() && Time::timeAsDouble() - start >= c.startsAt[started]) {
                control->PlayControlledParticles(540, 960, 50, [&completed] { ++completed; });
                ++started;
            }
            return completed == bursts;
        },
        c.pTime + 6));
    EXPECT_EQ(added, 50 * bursts);
    EXPECT_EQ(ended, bursts);
    world.StepFrames(3);
    // Checked again after the extra frames, to catch a completion callback that fires twice.
    EXPECT_EQ(completed, bursts);
    EXPECT_EQ(Object::FindObjectsOfType<ParticleSystem>().size(), 1u) << "every burst is gone";
}

INSTANTIATE_TEST_SUITE_P(Rewards, RewardsBursts,
                         ::testing::Values(BurstCase{"One", 0.6f, {0}}, BurstCase{"TwoOverlapping", 0.6f, {0, 0.3}},
                                           BurstCase{"SlowFlight", 1.5f, {0}},
                                           BurstCase{"SlowAndOverlapping", 1.5f, {0, 0.8}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RewardsScene, TheRewardWidgetsShowTheDatabaseIconAndTheCount) {
    auto* item = Object::FindObjectOfType<RewardItem>();
    auto* element = Object::FindObjectOfType<RewardElement>();
    ASSERT_TRUE(item && element);
    item->Init({TypeItem::Gem, 25, 1});
    EXPECT_EQ(item->valueReward_Txt->text(), "25");
    ASSERT_NE(item->iconReward_Img->sprite.Get(), nullptr);
    EXPECT_EQ(item->iconReward_Img->sprite->GetName(), "ui/gem");

    element->Init(item->iconReward_Img->sprite.Get(), 25, true);
    EXPECT_FALSE(element->rotateObj->activeSelf());
    world.RunFor(0.4);
    EXPECT_TRUE(element->rotateObj->activeSelf()) << "shown once the pop-in ends";
    element->MakeX2();
    world.RunFor(0.5);
    EXPECT_EQ(element->valueTxt->text(), "50");
    // Doubling changes the text alone; value keeps the 25 given to Init, so it is not the number
    // on show.
    EXPECT_EQ(element->value, 25);
}

TEST_F(RewardsScene, ACollectedCoinHidesBurstsAndGoesThreeSecondsLater) {
    auto* coin = Object::FindObjectOfType<Coin>();
    ASSERT_NE(coin, nullptr);
    // A raw pointer would dangle once the coin is destroyed; the Ref turns false instead.
    Ref<Coin> alive(coin);
    coin->Collect();
    EXPECT_FALSE(coin->renderer->enabled());
    EXPECT_TRUE(coin->explodeParticles->isPlaying());
    // The two waits bracket the three seconds: still there at about 2.9, gone by about 3.1.
    world.RunFor(2.9);
    EXPECT_TRUE(alive);
    world.RunFor(0.2);
    EXPECT_FALSE(alive);
}

}  // namespace
