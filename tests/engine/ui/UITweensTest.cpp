/*
 * Runs tweens on interface components in a world with fixed 0.1 s frames and compares values after
 * a counted number of frames. Tweens start from the component's current value and advance as the
 * world steps, so a test starts them first, then steps, then reads.
 */
#include "engine/ui/UITweens.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/testing/TestWorld.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

TEST(UITweens, ValuesMoveOverTheirDurationLinearly) {
    TestWorld world(0.1);
    auto* go = GameObject::CreateUI("w");
    auto* image = go->AddComponent<Image>();
    auto* group = go->AddComponent<CanvasGroup>();
    auto* rect = static_cast<RectTransform*>(go->transform());
    DOFade(image, 0, 1).SetEase(Ease::Linear);
    DOFade(group, 0.5f, 1).SetEase(Ease::Linear);
    DOFillAmount(image, 0, 1).SetEase(Ease::Linear);
    DOPivot(rect, {1, 1}, 1).SetEase(Ease::Linear);
    DOSizeDelta(rect, {200, 100}, 1).SetEase(Ease::Linear);
    // Five frames are half of the one second, and linear easing makes that half of the way: alpha
    // from 1 to 0.5 stands at 0.75, and a pivot from 0.5 to 1 also at 0.75.
    world.StepFrames(5);
    EXPECT_NEAR(image->color.a, 0.5f, 1e-3);
    EXPECT_NEAR(group->alpha, 0.75f, 1e-3);
    EXPECT_NEAR(image->fillAmount(), 0.5f, 1e-3);
    EXPECT_NEAR(rect->pivot().x, 0.75f, 1e-3);
    EXPECT_NEAR(rect->sizeDelta().x, 150.0f, 1e-2) << "from the default 100";
    // Five frames remain; the sixth makes up for rounding in sums of 0.1.
    world.StepFrames(6);
    EXPECT_FLOAT_EQ(image->color.a, 0);
    EXPECT_FLOAT_EQ(rect->pivot().y, 1);
}

TEST(UITweens, DestroyingTheComponentEndsItsTweenWithoutCompleting) {
    TestWorld world(0.1);
    auto* image = GameObject::CreateUI("w")->AddComponent<Image>();
    bool completed = false;
    DOColor(image, Color::red(), 1).OnComplete([&] { completed = true; });
    world.StepFrames(2);
    Object::Destroy(image->gameObject());
    // Twelve more frames pass the tween's planned end, so a surviving tween would have completed
    // by now.
    world.StepFrames(12);
    EXPECT_FALSE(completed);
}

TEST(UITweens, EditorAnimationFadesItsGraphic) {
    TestWorld world(0.1);
    auto* go = GameObject::CreateUI("w");
    // The object stays inactive until the animation's fields are filled in, so it becomes active
    // with its settings complete.
    go->SetActive(false);
    auto* image = go->AddComponent<Image>();
    auto* anim = go->AddComponent<DOTweenAnimation>();
    anim->animationType = DOTweenAnimationType::Fade;
    anim->endValueFloat = 0;
    anim->duration = 0.5f;
    anim->easeType = Ease::Linear;
    go->SetActive(true);
    anim->DORestart();
    world.StepFrames(6);
    EXPECT_FLOAT_EQ(image->color.a, 0);
}

}  // namespace
