// The shipped indicator scene: four targets of a level around a 1080 x 1920 overlay canvas; and
// the game scene's own controller, with an item of a shipped level made a target.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StartupHooks.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestInput.h"
#include "engine/testing/TestWorld.h"
#include "game/gameplay/DataManager.h"
#include "game/gameplay/ItemFind.h"
#include "game/gameplay/LevelManager.h"
#include "game/screens/TargetObject.h"
#include "game/screens/UIController.h"
#include "tests/support/ConsentAnswered.h"
#include "tests/support/RateAnswered.h"
#include "tests/support/ShippedScene.h"

using namespace engine;
using engine::testing::TestWorld;
using lumora_test::ShippedScene;

namespace {

// Loads the "Indicators" scene and checks where the UI controller puts the indicator of each
// target. SetUp runs one step after loading and then finds the controller, whose targetIndicators
// list the tests search by target name. The placement cases switch the indicators on, step once
// and compare position and arrow; a separate test destroys one target and moves another to see
// that the list shrinks and placing goes on.
class IndicatorsScene : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(scene.Load("Indicators"));
        world.Step();
        // The argument true includes inactive objects in the search.
        controller = Object::FindObjectOfType<UIController>(true);
        ASSERT_NE(controller, nullptr);
    }
    TargetIndicator* For(const std::string& target) const {
        // Both the handle and its target may be empty once a target is destroyed, so they are
        // tested before the name is read.
        for (auto& indicator : controller->targetIndicators)
            if (indicator && indicator->Target() && indicator->Target()->GetName() == target) return indicator.Get();
        return nullptr;
    }
    TestWorld world{1.0 / 60};
    ShippedScene scene{world};
    UIController* controller = nullptr;
};

struct PlaceCase {
    const char* target;
    float x, y;
    bool arrow;
    // Read only when arrow is true; the 0 of an on-screen case is not checked.
    float arrowDegrees;
};

// Adds parameters to the plain fixture through the interface, so that the TEST_F below can go on
// using IndicatorsScene without them.
class IndicatorsPlacement : public IndicatorsScene, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(IndicatorsPlacement, EachTargetsIndicatorSitsWhereItsTargetIs) {
    const PlaceCase& c = GetParam();
    TargetIndicator* indicator = For(c.target);
    ASSERT_NE(indicator, nullptr);
    EXPECT_FALSE(indicator->gameObject()->activeSelf()) << "targets built with the scene start hidden";
    controller->EnabledAllTarget();
    world.Step();
    Vector3 at = indicator->transform()->position();
    EXPECT_NEAR(at.x, c.x, 0.05);
    EXPECT_NEAR(at.y, c.y, 0.05);
    EXPECT_EQ(indicator->OffScreenTargetIndicator->gameObject()->activeSelf(), c.arrow);
    // The two images exclude each other: the arrow object is active exactly when the normal image
    // is disabled.
    EXPECT_EQ(indicator->TargetIndicatorImage->enabled(), !c.arrow);
    if (c.arrow) {
        float z = indicator->OffScreenTargetIndicator->transform()->eulerAngles().z;
        // Folds the difference into -180 to 180, since the engine may report the same direction a
        // full turn apart: 270 - (-90) = 360 becomes 0.
        float diff = std::remainder(z - c.arrowDegrees, 360.0f);
        EXPECT_NEAR(diff, 0, 0.05) << "arrow at " << z;
    }
}

// On the 1080 x 1920 canvas the clamped places lie 20 inside the edge: 1080 - 20 = 1060 and 1920 -
// 20 = 1900. For the low target a quarter of 1900 is 475, and below that it is lifted to 0.3 *
// 1900 = 570.
INSTANTIATE_TEST_SUITE_P(Targets, IndicatorsPlacement,
                         ::testing::Values(PlaceCase{"TargetOnScreen", 540, 1000, false, 0},
                                           PlaceCase{"TargetRight", 1060, 960, true, -90},
                                           PlaceCase{"TargetAbove", 540, 1900, true, 0},
                                           // below a quarter of the top line counts as off screen;
                                           // the clamp then lifts it to 0.3 of that line
                                           PlaceCase{"TargetLow", 540, 570, true, 180}),
                         [](const ::testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.target); });

TEST_F(IndicatorsScene, ADestroyedTargetLosesItsIndicatorAndTheNextIsStillPlaced) {
    TargetIndicator* right = For("TargetRight");
    TargetIndicator* above = For("TargetAbove");
    ASSERT_TRUE(right && above);
    // Taken before the target is destroyed: the handle turns empty with the indicator, where the
    // raw pointer would dangle.
    Ref<TargetIndicator> gone(right);
    Object::Destroy(ShippedScene::Find("TargetRight"));
    world.Step();
    // Moved after the removal, so the new position is reached only if the controller still handles
    // the entries that remain.
    ShippedScene::Find("TargetAbove")->transform()->SetPosition({700, 1200, 0});
    world.Step();
    world.Step();
    EXPECT_FALSE(gone);
    EXPECT_EQ(controller->targetIndicators.size(), 3u);
    EXPECT_NEAR(above->transform()->position().x, 700, 0.05);
    EXPECT_NEAR(above->transform()->position().y, 1200, 0.05);
}

}  // namespace


namespace {

// The level at position 2 in the game scene, as a launch leaves it: its picture (larger than
// the screen) centred at scale 1, so some items lie beyond the screen's sides.
class MainIndicators : public ::testing::Test {
protected:
    void SetUp() override {
        lumora_test::AnswerConsent();
        lumora_test::AnswerRateOffer();
        StartupHooks::RunBeforeSceneLoad();
        SceneManager::LoadFirstScene();
        world.StepFrames(2);
        DataManager::SetCurrentLevel(2);
        ASSERT_TRUE(world.RunUntil([] { return !LevelManager::itemFinds.empty(); }, 15));
        world.RunFor(4);  // the loading scene goes and the opening pan ends
        controller = UIController::Instance();
        ASSERT_NE(controller, nullptr) << "the game scene places indicators";
        ASSERT_TRUE(controller->canvas && controller->TargetIndicatorTemplate);
        EXPECT_TRUE(controller->targetIndicators.empty()) << "the shipped levels carry no targets";
    }
    // An unfound item beyond the right side of the screen, the one nearest the screen's
    // middle height (a drag can bring it well into view); else the rightmost.
    static ItemFind* RightmostItem() {
        ItemFind* best = nullptr;
        auto score = [](ItemFind* item) {
            const Vector3 p = item->transform()->position();
            return p.x > 1080 ? std::abs(p.y - 960) : 1e6f - p.x;
        };
        for (auto& ref : LevelManager::itemFinds)
            if (ItemFind* item = ref.Get(); item && (!best || score(item) < score(best))) best = item;
        return best;
    }
    TestWorld world{0.05};
    ShippedScene scene{world};
    engine::testing::TestInput input{world};
    UIController* controller = nullptr;
};

TEST_F(MainIndicators, AnItemOffScreenGetsAnArrowAtTheEdgeAndItsMarkerOnceItIsOnScreen) {
    ItemFind* item = RightmostItem();
    ASSERT_NE(item, nullptr);
    ASSERT_GT(item->transform()->position().x, 1080) << "beyond the right side";
    item->gameObject()->AddComponent<TargetObject>();
    ASSERT_EQ(controller->targetIndicators.size(), 1u);
    TargetIndicator* indicator = controller->targetIndicators[0].Get();
    ASSERT_NE(indicator, nullptr);
    EXPECT_EQ(indicator->transform()->parent(), controller->canvas.Get());
    world.Step();
    EXPECT_TRUE(indicator->gameObject()->activeInHierarchy());
    // Where the line from the screen's centre to the item meets the right edge line.
    const Vector3 off = item->transform()->position() - Vector3{540, 960, 0};
    Vector3 at = indicator->transform()->position();
    EXPECT_NEAR(at.x, 1060, 0.5) << "on the right edge line";
    EXPECT_NEAR(at.y, 960 + off.y / off.x * 520, 1);
    EXPECT_TRUE(indicator->OffScreenTargetIndicator->gameObject()->activeSelf());
    EXPECT_FALSE(indicator->TargetIndicatorImage->enabled());
    const float towards = std::atan2(-off.x, off.y) * 180 / 3.14159265f;
    EXPECT_NEAR(std::remainder(indicator->OffScreenTargetIndicator->transform()->eulerAngles().z - towards, 360.0f), 0, 1)
        << "the arrow points at the item";

    // A player drags the picture towards the item until it is well in view.
    auto inView = [item] {
        const Vector3 p = item->transform()->position();
        return p.x > 200 && p.x < 880 && p.y > 500 && p.y < 1400;
    };
    for (int i = 0; i < 8 && !inView(); ++i) {
        const Vector3 p = item->transform()->position();
        Vector2 move{540 - p.x, 960 - p.y};
        if (move.magnitude() > 400) move = move.normalized() * 400;
        input.Drag({540, 1100}, Vector2{540, 1100} + move, 10);
        world.RunFor(1);
    }
    world.RunFor(3);  // the picture comes to rest
    Vector3 seen = item->transform()->position();
    ASSERT_LT(seen.x, 1000);
    ASSERT_GT(seen.x, 80);
    ASSERT_GT(seen.y, 300);
    ASSERT_LT(seen.y, 1600);
    at = indicator->transform()->position();
    EXPECT_NEAR(at.x, seen.x, 1) << "over the item";
    EXPECT_NEAR(at.y, seen.y, 1);
    EXPECT_FALSE(indicator->OffScreenTargetIndicator->gameObject()->activeSelf());
    EXPECT_TRUE(indicator->TargetIndicatorImage->enabled());
    EXPECT_EQ(world.log().Count(LogLevel::Error), 0);
}

}  // namespace
