/*
 * Checks how rewards are displayed: the counting text of a doubled reward, the sprite lookup by
 * kind, a reward item outside the game scene, and coins flying to a target. The objects are
 * assembled by hand rather than loaded, and animations are observed by stepping a TestWorld with a
 * chosen frame length. For the count-up the order is Init, then MakeX2, then Count, which collects
 * what the text shows frame by frame.
 */
#include "game/screens/RewardElement.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/media/ParticleSystem.h"
#include "engine/testing/TestWorld.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/ParticleControl.h"
#include "game/screens/RewardDatabase.h"
#include "game/screens/RewardItem.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

class RewardElementTest : public ::testing::Test {
protected:
    RewardElementTest() {
        GameObject* go = GameObject::CreateUI("Reward");
        element = go->AddComponent<RewardElement>();
        element->iconImg = GameObject::CreateUI("Icon", go->transform())->AddComponent<Image>();
        element->valueTxt = GameObject::CreateUI("Value", go->transform())->AddComponent<Text>();
        element->rotateObj = GameObject::CreateUI("Shine", go->transform());
        // The shine starts inactive, so a test can tell whether Init or a later frame switched it
        // on.
        element->rotateObj->SetActive(false);
    }
    // Every text the count shows, in order, until it settles.
    std::vector<std::string> Count() {
        std::vector<std::string> seen;
        // At 0.01 seconds a frame, 200 frames watch two seconds. The loop does not stop when the
        // text settles, so a late unwanted change would still be recorded.
        for (int frame = 0; frame < 200; ++frame) {
            world.Step();
            // Repeated texts are folded into one entry, so the result does not depend on how many
            // frames each number stays up. The empty check lets an empty first text be recorded
            // too.
            if (seen.empty() || seen.back() != element->valueTxt->text()) seen.push_back(element->valueTxt->text());
        }
        return seen;
    }
    TestWorld world{0.01};
    RewardElement* element = nullptr;
};

struct DoubleCase {
    const char* name;
    int value;
    std::vector<std::string> shown;
};

class RewardElementDouble : public RewardElementTest, public ::testing::WithParamInterface<DoubleCase> {};

TEST_P(RewardElementDouble, CountsUpToTwiceTheValueAndEndsOnIt) {
    element->Init(nullptr, GetParam().value, false);
    element->MakeX2();
    EXPECT_EQ(Count(), GetParam().shown);
    // Doubling changes only the text: after MakeX2 on 100 the label ends on 200 while value is
    // still 100.
    EXPECT_EQ(element->value, GetParam().value);
}

// Builds the expected texts and adds the end value when the steps miss it: 27 to 50 by 2 reaches
// 49, then 50 is appended. It needs from to be no greater than to, since back() on an empty list
// is undefined, and a positive step. The long long type lets v pass the largest int without
// overflowing.
std::vector<std::string> Range(long long from, long long to, long long step) {
    std::vector<std::string> out;
    for (long long v = from; v <= to; v += step) out.push_back(std::to_string(v));
    if (out.back() != std::to_string(to)) out.push_back(std::to_string(to));
    return out;
}

// Each step is a tenth of the distance, rounded down but at least 1: 7 steps by 1, 25 by 2, 100 by
// 10. Twice 1500000000 does not fit an int, so the end is 2147483647; the distance 647483647 gives
// steps of 64748364, and ten of them stop 7 short, which leaves one last small step.
INSTANTIATE_TEST_SUITE_P(Values, RewardElementDouble,
                         ::testing::Values(DoubleCase{"SevenByOnes", 7, Range(8, 14, 1)},
                                           DoubleCase{"TwentyFiveByTwos", 25, Range(27, 50, 2)},
                                           DoubleCase{"HundredInTenSteps", 100, Range(110, 200, 10)},
                                           DoubleCase{"ZeroStaysEmpty", 0, {""}},
                                           DoubleCase{"PastTheLargestIntStopsOnIt", 1500000000,
                                                      Range(1500000000 + 64748364, 2147483647, 64748364)}),
                         [](const ::testing::TestParamInfo<DoubleCase>& info) { return std::string(info.param.name); });

TEST_F(RewardElementTest, ANewAmountDuringTheCountUpIsNotCountedOver) {
    element->Init(nullptr, 100, false);
    element->MakeX2();
    world.StepFrames(5);
    // Proves the first count is under way; without that, the rest would pass even if Init
    // cancelled nothing.
    ASSERT_NE(element->valueTxt->text(), "100") << "counting";
    element->Init(nullptr, 7, false);
    // A single entry over the whole watch shows that the old count never writes again after the
    // second Init.
    EXPECT_EQ(Count(), std::vector<std::string>{"7"});
    EXPECT_EQ(element->value, 7);
}

TEST_F(RewardElementTest, WithoutAnimationItShowsAtOnceAndLeavesTheShine) {
    // The scale is spoiled first, so reading 1 afterwards proves that Init restores it even
    // without animation.
    element->transform()->SetLocalScale({0.2f, 0.2f, 0.2f});
    element->Init(nullptr, 0, false);
    EXPECT_EQ(element->valueTxt->text(), "");
    EXPECT_FLOAT_EQ(element->transform()->localScale().x, 1.0f);
    world.StepFrames(50);
    EXPECT_FALSE(element->rotateObj->activeSelf());
}

TEST(RewardDatabaseTest, AKindWithoutAnEntryHasNoSprite) {
    TestWorld world;
    RewardDatabase db;
    Sprite coin("coin", {0, 0, 1, 1});
    db.spriteItems.push_back({TypeItem::Coin, &coin});
    EXPECT_EQ(db.GetSpriteItem(TypeItem::Coin), &coin);
    // A missing kind yields null, not the first entry or some default, so code using the lookup
    // has to expect null.
    EXPECT_EQ(db.GetSpriteItem(TypeItem::Energy), nullptr);
}

TEST(RewardItemTest, OutsideTheGameSceneTheIconStaysEmpty) {
    TestWorld world;
    GameObject* go = GameObject::CreateUI("Item");
    auto* item = go->AddComponent<RewardItem>();
    item->iconReward_Img = go->AddComponent<Image>();
    item->valueReward_Txt = GameObject::CreateUI("Value", go->transform())->AddComponent<Text>();
    item->Init({TypeItem::Coin, 3, 1});
    EXPECT_EQ(item->valueReward_Txt->text(), "3");
    // The amount is still written when no icon can be found, so the two parts of Init do not
    // depend on each other.
    EXPECT_EQ(item->iconReward_Img->sprite.Get(), nullptr);
}

TEST(ParticleControlTest, CoinsAtDifferentDistancesArriveTogether) {
    TestWorld world{1.0 / 60};
    GameObject* target = GameObject::CreateUI("Target");
    target->transform()->SetPosition({1000, 1000, 0});
    GameObject* templateObject = GameObject::Create("CoinTemplate");
    auto* tmpl = templateObject->AddComponent<ParticleSystem>();
    // The template must stay quiet and its coins still: no start on awake, no emission over time
    // and no start speed. World space makes the positions set below comparable with the target's
    // position.
    tmpl->main.playOnAwake = false;
    tmpl->main.startSpeed = 0;
    tmpl->main.simulationSpace = ParticleSystemSimulationSpace::World;
    tmpl->emission.rateOverTime = 0;
    auto* control = GameObject::Create("Control")->AddComponent<ParticleControl>();
    control->levelCompleteCoinRect = target->GetComponent<RectTransform>();
    control->particleCoin = tmpl;
    control->pTime = 0.5f;
    control->waitBeforeMove = 0.1f;
    std::vector<long long> arrivals;
    control->onCoinAdded = [&arrivals] { arrivals.push_back(engine::Time::frameCount()); };
    control->PlayControlledParticles(0, 0, 2, {});
    // One frame is about 0.017 seconds, well inside the 0.1 second wait, so the coins exist but
    // have not set off when they are moved.
    world.Step();
    // Spread the two coins out before they start flying: one near, one far.
    ParticleSystem* burst = control->transform()->GetChild(0)->gameObject()->GetComponent<ParticleSystem>();
    std::vector<ParticleSystem::Particle> coins;
    ASSERT_EQ(burst->GetParticles(coins), 2);
    coins[0].position = {900, 900, 0};
    coins[1].position = {0, 0, 0};
    // The particles were read into a local list, so the edited positions take effect only once
    // they are written back.
    burst->SetParticles(coins, 2);
    world.RunFor(1.5);
    ASSERT_EQ(arrivals.size(), 2u);
    // The far coin has ten times the near one's way to go, about 1414 units against 141, yet both
    // must land within one frame of each other. Flight time therefore cannot depend on distance.
    EXPECT_LE(std::llabs(arrivals[0] - arrivals[1]), 1);
}

}  // namespace
