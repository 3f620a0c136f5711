#include "game/framework/BehaviourController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestWorld.h"
#include "engine/time/Time.h"
#include "game/framework/BasePopUp.h"
#include "game/framework/BasePopupInScene.h"
#include "game/framework/ButtonController.h"

using namespace engine;
using engine::testing::TestWorld;
using TesselBase::Base::Controller::BehaviourController;
using TesselBase::Base::UI::BasePopUp;
using TesselBase::Base::UI::BasePopupInScene;
using TesselBase::Base::UI::ButtonController;

namespace {

class BehaviourControllerTest : public ::testing::Test {
protected:
    TestWorld world{1.0 / 60};
    GameObject* go = GameObject::Create("Widget");
    BehaviourController* kit = go->AddComponent<BehaviourController>();
};

// One row of the pause table. Each progress function maps its tween to 0 at the start and 1 at the
// end, so the test can compare all rows with the same numbers.
struct PauseCase {
    const char* name;
    std::function<void(BehaviourController&)> start;
    // Reads how far the tweened value got (0 = not at all).
    std::function<float(BehaviourController&)> progress;
    bool runsWhilePaused;
};

class BehaviourControllerPause : public BehaviourControllerTest, public ::testing::WithParamInterface<PauseCase> {};

// A row that waits during the pause must read exactly 0 after half a second of frames and reach 1
// in the half second after resuming. A row that ignores the pause is already at 1 and has to stay
// there.
TEST_P(BehaviourControllerPause, OnlyTheScaleTweensRunWhileTheTimeScaleIsZero) {
    const PauseCase& c = GetParam();
    Time::SetTimeScale(0);
    world.Step();
    c.start(*kit);
    world.RunFor(0.5);
    if (c.runsWhilePaused) EXPECT_NEAR(c.progress(*kit), 1.0f, 1e-3);
    else EXPECT_FLOAT_EQ(c.progress(*kit), 0.0f);
    Time::SetTimeScale(1);
    world.RunFor(0.5);
    EXPECT_NEAR(c.progress(*kit), 1.0f, 1e-3) << "everything ends once the game resumes";
}

// The scale goes from 1 to 2, so taking off 1 gives progress from 0 to 1.
float ScaleX(BehaviourController& k) { return k.transform()->localScale().x - 1; }
float PosX(BehaviourController& k) { return k.transform()->position().x; }
float LocalX(BehaviourController& k) { return k.transform()->localPosition().x; }
// The target is 90 degrees, so a turn of 45 reads as 0.5.
float TurnZ(BehaviourController& k) { return k.transform()->eulerAngles().z / 90; }
// Reads local y because the UpdateValue row writes its tweened number there.
float Value(BehaviourController& k) { return k.transform()->localPosition().y; }

// Only ScaleTo and ScaleUpdate are expected to run during a pause. ScaleToClose is a scale tween
// too, but it waits like the moves and rotations.
INSTANTIATE_TEST_SUITE_P(
    Operations, BehaviourControllerPause,
    ::testing::Values(
        PauseCase{"ScaleTo", [](BehaviourController& k) { k.ScaleTo({2, 2, 2}); }, ScaleX, true},
        PauseCase{"ScaleUpdate", [](BehaviourController& k) { k.ScaleUpdate({2, 2, 2}); }, ScaleX, true},
        PauseCase{"ScaleToClose", [](BehaviourController& k) { k.ScaleToClose({2, 2, 2}); }, ScaleX, false},
        PauseCase{"MoveToPos", [](BehaviourController& k) { k.MoveToPos({1, 0, 0}); }, PosX, false},
        PauseCase{"MoveToPosLocal", [](BehaviourController& k) { k.MoveToPosLocal({1, 0, 0}); }, LocalX, false},
        PauseCase{"MoveUpdate", [](BehaviourController& k) { k.MoveUpdate({1, 0, 0}); }, PosX, false},
        PauseCase{"RotationTo", [](BehaviourController& k) { k.RotationTo({0, 0, 90}); }, TurnZ, false},
        PauseCase{"RotationUpdate", [](BehaviourController& k) { k.RotationUpdate({0, 0, 90}); }, TurnZ, false},
        PauseCase{"UpdateValue",
                  [](BehaviourController& k) {
                      // The callback runs in later frames, after this lambda has returned, so it
                      // keeps its own handle to the controller instead of capturing the parameter
                      // k.
                      Ref<BehaviourController> self(&k);
                      k.UpdateValue(0.0f, 1.0f, [self](float v) { self->transform()->SetLocalPosition({0, v, 0}); });
                  },
                  Value, false}),
    [](const ::testing::TestParamInfo<PauseCase>& info) { return std::string(info.param.name); });

TEST_F(BehaviourControllerTest, ANewCancellableMoveStopsTheRunningOneWhereItIs) {
    int firstDone = 0;
    int secondDone = 0;
    kit->MoveUpdate({100, 0, 0}, [&firstDone] { ++firstDone; });
    world.RunFor(0.1);
    float reached = kit->transform()->position().x;
    // The first move must be under way, or stopping it would prove nothing.
    ASSERT_GT(reached, 0.0f);
    // The second move starts from the point reached, so x has to travel back to 0 while y climbs
    // to 100. The first callback is dropped, not fired early.
    kit->MoveUpdate({0, 100, 0}, [&secondDone] { ++secondDone; });
    world.RunFor(0.5);
    EXPECT_EQ(firstDone, 0);
    EXPECT_EQ(secondDone, 1);
    EXPECT_NEAR(kit->transform()->position().x, 0.0f, 1e-3);
    EXPECT_NEAR(kit->transform()->position().y, 100.0f, 1e-3);
}

// Unlike MoveUpdate, a second MoveToPos doesn't cancel the first, so both callbacks fire even
// though the two moves share one target.
TEST_F(BehaviourControllerTest, PlainMovesRunSideBySide) {
    int done = 0;
    kit->MoveToPos({100, 0, 0}, [&done] { ++done; });
    kit->MoveToPos({100, 0, 0}, [&done] { ++done; });
    world.RunFor(0.5);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(kit->id, 0) << "plain moves keep no id";
}

TEST_F(BehaviourControllerTest, TheSpringEaseOvershootsAndSettlesOnTheEnd) {
    std::vector<float> seen;
    kit->UpdateValue(0.0f, 1.0f, [&seen](float v) { seen.push_back(v); });
    world.RunFor(0.5);
    ASSERT_FALSE(seen.empty());
    // Some sample has to pass 1, yet the last one must be exactly 1, so listeners end on the true
    // target value.
    EXPECT_GT(*std::max_element(seen.begin(), seen.end()), 1.0f);
    EXPECT_FLOAT_EQ(seen.back(), 1.0f);
}

TEST_F(BehaviourControllerTest, AnEmptyClickCallbackKeepsTheOneSet) {
    auto* button = go->AddComponent<ButtonController>();
    int clicks = 0;
    button->OnClick([&clicks](ButtonController*) { ++clicks; });
    // An empty function is ignored here, so OnClick can't be used to clear a callback.
    button->OnClick({});
    ASSERT_TRUE(button->callBackClick);
    button->callBackClick(button);
    EXPECT_EQ(clicks, 1);
}

// visibleWhilePaused states the expected result: true means that the close waits for the game to
// resume.
struct CloseCase {
    const char* name;
    bool inScene;
    bool visibleWhilePaused;
};

class PopupCloseWhilePaused : public ::testing::TestWithParam<CloseCase> {};

TEST_P(PopupCloseWhilePaused, OnlyTheScenePopupClosesDuringAPause) {
    const CloseCase& c = GetParam();
    TestWorld world{1.0 / 60};
    GameObject* go = GameObject::Create("Popup");
    BasePopUp* popup = c.inScene ? go->AddComponent<BasePopupInScene>() : go->AddComponent<BasePopUp>();
    int closed = 0;
    popup->_callbackClosePopUp = [&closed] { ++closed; };
    world.RunFor(0.5);
    ASSERT_NEAR(go->transform()->localScale().x, 1.0f, 1e-3);
    EXPECT_EQ(popup->typeClosePopUp, BasePopUp::TypeClosePopUp::ClickUpToClose);
    EXPECT_EQ(popup->currentTypeClosePopUp, BasePopUp::TypeClosePopUp::ClickUpToClose);

    Time::SetTimeScale(0);
    world.Step();
    popup->ClosePopUp();
    world.RunFor(0.5);
    EXPECT_EQ(go->transform()->localScale().x > 0.5f, c.visibleWhilePaused);
    EXPECT_EQ(closed, c.visibleWhilePaused ? 0 : 1);
    if (c.inScene) {
        EXPECT_FALSE(go->activeSelf());
    }
    Time::SetTimeScale(1);
    world.RunFor(0.2);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(go->activeSelf(), !c.inScene) << "a plain popup stays active after closing";
}

INSTANTIATE_TEST_SUITE_P(Popups, PopupCloseWhilePaused,
                         ::testing::Values(CloseCase{"BasePopUp", false, true},
                                           CloseCase{"BasePopupInScene", true, false}),
                         [](const ::testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

// OpenPopUp on an inactive object starts one pop-in at once, and the first frame starts another
// from 0. The same callback is fired by both, so code hooked to the open event must cope with two
// calls on the first opening.
TEST(BasePopupInSceneTest, TheFirstOpenPopsInAgainAtTheFirstFrame) {
    TestWorld world{1.0 / 60};
    GameObject* go = GameObject::Create("Popup");
    go->SetActive(false);
    auto* popup = go->AddComponent<BasePopupInScene>();
    int opened = 0;
    popup->OpenPopUpEvent([&opened] { ++opened; });
    popup->OpenPopUp();
    EXPECT_EQ(go->transform()->localScale().x, 0.0f);
    // Six frames at 1/60 s are 0.1 s, enough for the restarted pop-in to have grown above 0.
    world.StepFrames(6);
    float grown = go->transform()->localScale().x;
    ASSERT_GT(grown, 0.0f);
    // The first-frame step ran in the first of those frames and started over from 0, so the
    // scale is behind where one uninterrupted pop-in would be.
    world.RunFor(0.5);
    EXPECT_EQ(opened, 2) << "both pop-ins fire the open event";
}

}  // namespace
