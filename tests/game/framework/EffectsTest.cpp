// The UI effects: show, hide, press and release animations on the tween kit.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestWorld.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/EffectAlphaShow.h"
#include "game/framework/EffectBtnColor.h"
#include "game/framework/EffectBtnDropDown.h"
#include "game/framework/EffectBtnScale.h"
#include "game/framework/EffectFlyShow.h"
#include "game/framework/EffectSlide.h"

using namespace engine;
using namespace TesselBase::Base::UI::Effect;
using engine::testing::TestWorld;

namespace {

// Runs at 60 frames per second, so a step is about 0.017 s and three frames are 0.05 s, well
// inside the effects tested here.
class EffectsTest : public ::testing::Test {
protected:
    TestWorld world{1.0 / 60};
};

// A hide cancels a running show without firing its end callback. That callback isn't lost, though:
// it stays registered until a show runs to its end.
TEST_F(EffectsTest, HidingRightAfterShowingFiresOnlyTheHideEnd) {
    GameObject* go = GameObject::CreateUI("Panel");
    auto* group = go->AddComponent<CanvasGroup>();
    auto* fx = go->AddComponent<EffectAlphaShow>();
    // Using 0.2 and 0.9 instead of 0 and 1 lets the final alpha check prove that the effect reads
    // these fields.
    fx->firstAlpha = 0.2f;
    fx->lastAlpha = 0.9f;
    int shown = 0;
    int hidden = 0;
    fx->AddShowEndEvent([&shown] { ++shown; });
    fx->AddHideEndEvent([&hidden] { ++hidden; });
    fx->ShowEffect();
    // Only 0.05 s of the fade-in, so it is still far from done when the hide comes.
    world.StepFrames(3);
    fx->HideEffect();
    world.Step();
    EXPECT_GT(group->alpha, 0.5f) << "the fade-out starts from the shown alpha, not from where the fade-in got";
    world.RunFor(0.5);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_NEAR(group->alpha, 0.2f, 1e-4);

    fx->ShowEffect();
    world.RunFor(0.5);
    EXPECT_EQ(shown, 1) << "the show-end callback waited for the next show";
    EXPECT_EQ(hidden, 1);
}

// The slide remembers the position it had before showing, goes from x = -300 to 540, and returns
// there on hide. The object is switched off only when the way back is finished, and that is also
// when the callback fires.
TEST_F(EffectsTest, AHiddenSlideGoesBackToWhereItStartedAndReportsIt) {
    GameObject* go = GameObject::CreateUI("Slide");
    go->transform()->SetPosition({-300, 200, 0});
    auto* fx = go->AddComponent<EffectSlide>();
    fx->moveTo = {540, 200, 0};
    int hidden = 0;
    fx->ShowEffect();
    world.RunFor(0.5);
    EXPECT_NEAR(go->transform()->position().x, 540, 1e-3);
    fx->AddHideEndEvent([&hidden] { ++hidden; });
    fx->HideEffect();
    world.Step();
    EXPECT_TRUE(go->activeSelf()) << "visible while it slides away";
    world.RunFor(0.5);
    EXPECT_NEAR(go->transform()->position().x, -300, 1e-3);
    EXPECT_NEAR(go->transform()->position().y, 200, 1e-3);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(hidden, 1);
    // No callback is registered for this second hide, so the count has to stay at 1.
    fx->ShowEffect();
    fx->HideEffect();
    world.RunFor(0.5);
    EXPECT_EQ(hidden, 1) << "the callback is one-shot";
}

struct FlyCase {
    const char* name;
    bool hide;
    // Where the flight starts, in the world, and where it lands, under the object's parent.
    float fromWorldY;
    float toLocalY;
    friend void PrintTo(const FlyCase& c, std::ostream* os) { *os << c.name; }
};

class FlyShowUnderAParent : public EffectsTest, public ::testing::WithParamInterface<FlyCase> {};

// Under a parent that is not at the origin the two heights differ in kind: the start is set in
// the world, the flight ends at a height under the parent.
TEST_P(FlyShowUnderAParent, StartsAtOneHeightInTheWorldAndLandsAtTheOtherUnderItsParent) {
    GameObject* parent = GameObject::CreateUI("Parent");
    parent->transform()->SetPosition({0, 1000, 0});
    GameObject* go = GameObject::CreateUI("Panel", parent->transform());
    go->transform()->SetLocalPosition({30, 0, 0});
    auto* fx = go->AddComponent<EffectFlyShow>();
    fx->firstY = 100;
    fx->lastY = 700;
    if (GetParam().hide) fx->HideEffect();
    else fx->ShowEffect();
    EXPECT_NEAR(go->transform()->position().y, GetParam().fromWorldY, 1e-3);
    world.RunFor(0.6);
    EXPECT_NEAR(go->transform()->localPosition().y, GetParam().toLocalY, 1e-3);
    EXPECT_NEAR(go->transform()->localPosition().x, 30, 1e-3) << "only the height changes";
}

INSTANTIATE_TEST_SUITE_P(Effects, FlyShowUnderAParent,
                         ::testing::Values(FlyCase{"Show", false, 100, 700}, FlyCase{"Hide", true, 700, 100}),
                         [](const ::testing::TestParamInfo<FlyCase>& info) { return std::string(info.param.name); });

struct EndEventCase {
    const char* name;
    // Adds the effect to `go`, with `onEnd` as its end event (of a hide when `hide`, else of a show).
    std::function<IEffect*(GameObject* go, std::function<void()> onEnd)> make;
    bool hide;
    friend void PrintTo(const EndEventCase& c, std::ostream* os) { *os << c.name; }
};

class EffectEndEvent : public EffectsTest, public ::testing::WithParamInterface<EndEventCase> {};

// An end event fires once its animation has run to the end, and only the once: a later show or
// hide needs a new one.
TEST_P(EffectEndEvent, FiresAtTheEndOfItsAnimationThenIsSpent) {
    GameObject* go = GameObject::CreateUI("Panel");
    go->AddComponent<CanvasGroup>();
    int ends = 0;
    IEffect* fx = GetParam().make(go, [&ends] { ++ends; });
    fx->ShowEffect();
    world.Step();
    EXPECT_EQ(ends, 0) << "not before the show has ended";
    world.RunFor(0.6);
    EXPECT_EQ(ends, GetParam().hide ? 0 : 1);
    fx->HideEffect();
    world.Step();
    EXPECT_EQ(ends, GetParam().hide ? 0 : 1) << "not before the hide has ended";
    world.RunFor(0.6);
    EXPECT_EQ(ends, 1);
    for (int round = 0; round < 2; ++round) {
        fx->ShowEffect();
        world.RunFor(0.6);
        fx->HideEffect();
        world.RunFor(0.6);
    }
    EXPECT_EQ(ends, 1) << "spent once it fired";
}

IEffect* Slide(GameObject* go) {
    go->transform()->SetPosition({-300, 200, 0});
    auto* fx = go->AddComponent<EffectSlide>();
    fx->moveTo = {540, 200, 0};
    return fx;
}

IEffect* Fade(GameObject* go) {
    auto* fx = go->AddComponent<EffectAlphaShow>();
    fx->firstAlpha = 0;
    fx->lastAlpha = 1;
    return fx;
}

INSTANTIATE_TEST_SUITE_P(
    Effects, EffectEndEvent,
    ::testing::Values(EndEventCase{"SlideShown",
                                   [](GameObject* go, std::function<void()> onEnd) {
                                       IEffect* fx = Slide(go);
                                       static_cast<EffectSlide*>(fx)->AddShowEndEvent(std::move(onEnd));
                                       return fx;
                                   },
                                   false},
                      EndEventCase{"SlideHidden",
                                   [](GameObject* go, std::function<void()> onEnd) {
                                       IEffect* fx = Slide(go);
                                       static_cast<EffectSlide*>(fx)->AddHideEndEvent(std::move(onEnd));
                                       return fx;
                                   },
                                   true},
                      EndEventCase{"AlphaShown",
                                   [](GameObject* go, std::function<void()> onEnd) {
                                       IEffect* fx = Fade(go);
                                       static_cast<EffectAlphaShow*>(fx)->AddShowEndEvent(std::move(onEnd));
                                       return fx;
                                   },
                                   false},
                      EndEventCase{"AlphaHidden",
                                   [](GameObject* go, std::function<void()> onEnd) {
                                       IEffect* fx = Fade(go);
                                       static_cast<EffectAlphaShow*>(fx)->AddHideEndEvent(std::move(onEnd));
                                       return fx;
                                   },
                                   true}),
    [](const ::testing::TestParamInfo<EndEventCase>& info) { return std::string(info.param.name); });

// The height grows from 200 to 600 in 0.5 s. Halfway, at 0.25 s, a linear run stands at 200 + 400
// * 0.5 = 400.
TEST_F(EffectsTest, TheDropDownRunsHalfASecondLinearWhateverTheBaseDefaults) {
    GameObject* go = GameObject::CreateUI("DropDown");
    go->GetComponent<RectTransform>()->SetSizeDelta({300, 200});
    GameObject* blur = GameObject::CreateUI("Blur", go->transform());
    auto* fx = go->AddComponent<EffectBtnDropDown>();
    fx->blurImage = blur;
    fx->openSize = 600;
    EXPECT_FLOAT_EQ(fx->timePerforme, 0.5f);
    fx->ShowEffect();
    // The blur is off as soon as ShowEffect returns, before any frame runs.
    EXPECT_FALSE(blur->activeSelf());
    world.RunFor(0.25);
    // One frame adds about 13 units (400 / 30), so a tolerance of 8 leaves less than a frame of
    // slack.
    EXPECT_NEAR(go->GetComponent<RectTransform>()->rect().height, 400, 8);
    // The total is now 0.55 s, just past the end, so the height must be exactly openSize and the
    // width untouched.
    world.RunFor(0.3);
    EXPECT_FLOAT_EQ(go->GetComponent<RectTransform>()->rect().height, 600);
    EXPECT_FLOAT_EQ(go->GetComponent<RectTransform>()->rect().width, 300);
}

// One row of the pause table: how to start an effect, and whether its reading should move at time
// scale 0.
struct PauseCase {
    const char* name;
    // Starts the effect and returns a reading that changes as it runs.
    std::function<std::function<float()>(GameObject*)> start;
    bool runsWhilePaused;
};

class EffectsWhilePaused : public EffectsTest, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(EffectsWhilePaused, OnlyThePressScaleRunsAtTimeScaleZero) {
    Time::SetTimeScale(0);
    world.Step();
    GameObject* go = GameObject::CreateUI("Effect");
    // Added for every row, though only the AlphaShow row reads it.
    go->AddComponent<CanvasGroup>();
    auto reading = GetParam().start(go);
    // Read after the effect has started, so a value set at once by the start doesn't count as
    // movement.
    float before = reading();
    world.RunFor(0.6);
    EXPECT_EQ(reading() != before, GetParam().runsWhilePaused);
}

// The pointer handlers take a reference to event data. One static object serves all calls, so the
// reference stays valid after this returns.
PointerEventData& NoEvent() {
    static PointerEventData data;
    return data;
}

INSTANTIATE_TEST_SUITE_P(
    Effects, EffectsWhilePaused,
    ::testing::Values(
        PauseCase{"BtnScale",
                  [](GameObject* go) {
                      // Only the press is sent. Without a release, the scale moves one way and
                      // can't return to its first reading.
                      go->AddComponent<EffectBtnScale>()->OnPointerDown(NoEvent());
                      return std::function<float()>([go] { return go->transform()->localScale().x; });
                  },
                  true},
        PauseCase{"BtnColor",
                  [](GameObject* go) {
                      auto* img = go->AddComponent<Image>();
                      auto* fx = go->AddComponent<EffectBtnColor>();
                      // Black has a red of 0, so a running tint would show up in the red channel
                      // of any brighter image.
                      fx->ToColor = Color::black();
                      fx->img = img;
                      fx->OnPointerDown(NoEvent());
                      return std::function<float()>([img] { return img->color.r; });
                  },
                  false},
        PauseCase{"AlphaShow",
                  [](GameObject* go) {
                      go->GetComponent<CanvasGroup>()->alpha = 0;  // the hidden alpha
                      go->AddComponent<EffectAlphaShow>()->ShowEffect();
                      return std::function<float()>([go] { return go->GetComponent<CanvasGroup>()->alpha; });
                  },
                  false},
        PauseCase{"DropDown",
                  [](GameObject* go) {
                      // blurImage stays unset and openSize keeps its default, as the row only asks
                      // whether the height changes.
                      go->AddComponent<EffectBtnDropDown>()->ShowEffect();
                      return std::function<float()>([go] { return go->GetComponent<RectTransform>()->rect().height; });
                  },
                  false},
        PauseCase{"FlyShow",
                  [](GameObject* go) {
                      auto* fx = go->AddComponent<EffectFlyShow>();
                      // The object starts at y = 0, so a fly-in that ran would change the reading.
                      fx->lastY = 500;
                      fx->ShowEffect();
                      return std::function<float()>([go] { return go->transform()->position().y; });
                  },
                  false},
        PauseCase{"Slide",
                  [](GameObject* go) {
                      auto* fx = go->AddComponent<EffectSlide>();
                      // Lies 400 units from the start at x = 0, for the same reason.
                      fx->moveTo = {400, 0, 0};
                      fx->ShowEffect();
                      return std::function<float()>([go] { return go->transform()->position().x; });
                  },
                  false}),
    [](const ::testing::TestParamInfo<PauseCase>& info) { return std::string(info.param.name); });

// Both press effects implement IEffect, but their show and hide throw std::logic_error. Code that
// calls these through the interface can't assume that every effect supports them.
TEST_F(EffectsTest, PressEffectsHaveNoShowOrHide) {
    GameObject* go = GameObject::CreateUI("Button");
    go->AddComponent<Image>();
    auto* color = go->AddComponent<EffectBtnColor>();
    auto* scale = go->AddComponent<EffectBtnScale>();
    IEffect* effects[] = {color, scale};
    for (IEffect* fx : effects) {
        EXPECT_THROW(fx->ShowEffect(), std::logic_error);
        EXPECT_THROW(fx->HideEffect(), std::logic_error);
    }
}

TEST_F(EffectsTest, AReleaseDuringThePressTintReplacesIt) {
    GameObject* go = GameObject::CreateUI("Button");
    auto* img = go->AddComponent<Image>();
    // Set before the first step, because by the end of that step the effect has stored the image's
    // colour in originColor, the colour a release goes back to.
    img->color = Color::white();
    auto* fx = go->AddComponent<EffectBtnColor>();
    fx->ToColor = Color::black();
    world.Step();
    EXPECT_EQ(fx->originColor, Color::white());
    fx->OnPointerDown(NoEvent());
    world.StepFrames(3);
    // Comes 0.05 s into the tint towards black. If the press tint kept running beside the release,
    // the two would compete for the colour; ending at white shows that it was replaced.
    fx->OnPointerUp(NoEvent());
    world.RunFor(0.5);
    EXPECT_NEAR(img->color.r, 1.0f, 1e-3);
}

}  // namespace
