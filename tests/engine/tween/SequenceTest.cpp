/*
 * Exercises sequences, which place tweens, waits and callbacks on one timeline and then play, loop
 * or kill them as a unit. Tests build a sequence, step the world to chosen times and compare the
 * button's transform or a journal of callback names. The timeline can be edited only until the
 * sequence starts, so the steps are added before the first frame. Once added, a step is controlled
 * through its sequence and no longer through its own handle.
 */
#include "engine/tween/Sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestWorld.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TweenManager.h"

namespace {
using namespace engine;

class SequenceTest : public ::testing::Test {
protected:
    engine::testing::TestWorld world{0.05};
    GameObject* button = GameObject::Create("Button");
    Transform* tr = button->transform();
    std::vector<std::string> journal;

    float Scale() const { return tr->localScale().x; }
    // Runs to an absolute time since the test began.
    void RunTo(double seconds) { world.RunFor(seconds - world.runtime().unscaledTime()); }

    // The button's pulse: each delay is set after a step, so both waits stand first.
    Sequence Pulse(float firstDelay, float secondDelay) {
        Sequence s = DOTween::Sequence();
        // SetDelay sits outside Append's brackets, so it applies to the sequence and not to the
        // scale step.
        s.Append(DOScale(tr, 0.9f, 0.4f).SetEase(Ease::Linear)).SetDelay(secondDelay);
        s.Append(DOScale(tr, 1.0f, 0.45f).SetEase(Ease::OutBack)).SetDelay(firstDelay);
        s.SetLoops(-1).OnStepComplete([this] { journal.push_back("cycle"); });
        return s;
    }
};

TEST_F(SequenceTest, DelaysSetOnASequenceWaitAtItsStartAndRepeatWithEveryCycle) {
    Sequence pulse = Pulse(1.0f, 1.5f);
    // The waits are part of the cycle: 1.0 + 1.5 + 0.4 + 0.45 = 3.35.
    EXPECT_NEAR(pulse.Duration(false), 3.35f, 1e-5f);

    struct Sample {
        double at;
        float scale;
    };
    // OutBack overshoots past 1 on its way back to the unit scale.
    const float overshoot = 0.9f + 0.1f * EaseValue(Ease::OutBack, 0.6f);
    // The second row repeats the first one cycle later, for example 2.7 + 3.35 = 6.05. The last
    // sample lies in the third cycle: 6.7 + 2.5 + 0.2 = 9.4.
    const Sample samples[] = {
        {1.0, 1.0f},  {2.5, 1.0f},  {2.7, 0.95f},  {2.9, 0.9f},  {3.17, overshoot}, {3.35, 1.0f},
        {5.85, 1.0f}, {6.05, 0.95f}, {6.25, 0.9f}, {6.7, 1.0f},  {9.4, 0.95f},
    };
    for (const Sample& s : samples) {
        RunTo(s.at);
        EXPECT_NEAR(Scale(), s.scale, 2e-3f) << "at " << s.at << " s";
    }
    EXPECT_GT(overshoot, 1.0f);
    EXPECT_EQ(journal.size(), 2u);
    EXPECT_TRUE(pulse.IsPlaying());
}

TEST_F(SequenceTest, StepsAndCallbacksFollowTheTimelineInOrder) {
    float a = 0, b = 0;
    // Copies the text into the callback, which runs long after the argument is gone.
    auto note = [this](std::string what) { return [this, what] { journal.push_back(what); }; };
    auto value = [](float& v) {
        return DOTween::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 0.5f).SetEase(Ease::Linear);
    };
    Sequence s = DOTween::Sequence();
    s.AppendCallback(note("start"));
    s.Append(value(a).OnComplete(note("a done")));
    // Join starts b together with a, so both end at 0.5 and their callbacks run in the order they
    // were added.
    s.Join(value(b).OnComplete(note("b done")));
    s.AppendInterval(0.25f);
    s.AppendCallback(note("after the wait"));
    // Added last but placed at 0.1 s, which proves that time decides the order and not the order
    // of the calls.
    s.InsertCallback(0.1f, note("at 0.1"));
    s.OnComplete(note("sequence done"));

    world.RunFor(0.25);
    EXPECT_NEAR(a, 0.5f, 1e-4f);
    EXPECT_NEAR(b, 0.5f, 1e-4f);
    world.RunFor(1.0);
    EXPECT_EQ(journal, (std::vector<std::string>{"start", "at 0.1", "a done", "b done", "after the wait", "sequence done"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, AYoyoSequencePlaysItsStepsBackwardsInReverseOrder) {
    Sequence s = DOTween::Sequence();
    s.Append(DOLocalMove(tr, {10, 0, 0}, 1).SetEase(Ease::Linear));
    s.Append(DOLocalMove(tr, {10, 10, 0}, 1).SetEase(Ease::Linear));
    s.SetLoops(2, LoopType::Yoyo);
    world.RunFor(2.0);
    EXPECT_NEAR(tr->localPosition().y, 10.0f, 1e-4f);
    world.RunFor(0.5);
    // The way back undoes the second step first: y falls while x stays at 10 until that step is
    // fully rewound.
    EXPECT_NEAR(tr->localPosition().y, 5.0f, 1e-4f);
    EXPECT_NEAR(tr->localPosition().x, 10.0f, 1e-4f);
    world.RunFor(1.0);
    EXPECT_NEAR(tr->localPosition().x, 5.0f, 1e-4f);
    world.RunFor(0.5);
    EXPECT_NEAR(tr->localPosition().x, 0.0f, 1e-4f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, DiesWithoutCompletingWhenAStepsOwnerIsDestroyed) {
    int completes = 0;
    Sequence pulse = Pulse(0.1f, 0.1f);
    pulse.OnComplete([&] { ++completes; });
    // The two waits take 0.2 s, so the button is destroyed while the first scale step is running.
    world.RunFor(0.3);
    Object::Destroy(button);
    world.RunFor(1.0);
    EXPECT_FALSE(pulse.IsActive());
    EXPECT_EQ(completes, 0);
    // Zero means the nested steps went with the sequence; a leftover step would keep running on a
    // destroyed transform.
    EXPECT_EQ(TweenManager::Current().ActiveCount(), 0);
}

TEST_F(SequenceTest, KillingASequenceStopsItsStepsAndCompletingRunsThemToTheEnd) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "completing" : "not completing");
        // The previous round leaves another scale behind, and the first step reads its start from
        // the transform.
        tr->SetLocalScale(Vector3::one());
        Sequence s = DOTween::Sequence();
        s.Append(DOScale(tr, 2.0f, 1).SetEase(Ease::Linear));
        s.Append(DOScale(tr, 3.0f, 1).SetEase(Ease::Linear));
        world.RunFor(0.5);
        s.Kill(complete);
        world.RunFor(2.0);
        // Half of the step from 1 to 2 is 1.5. Completing has to pass through both steps to reach
        // 3, although the second had not started.
        EXPECT_NEAR(Scale(), complete ? 3.0f : 1.5f, 1e-4f);
        EXPECT_EQ(TweenManager::Current().ActiveCount(), 0);
    }
}

TEST_F(SequenceTest, RefusesChangesOnceStartedAndNestedStepsStayUnderItsControl) {
    Tween step = DOScale(tr, 2.0f, 1);
    Sequence s = DOTween::Sequence().Append(step);
    step.Kill();
    // A step killed on its own would leave a hole in the timeline, so the call is refused with a
    // warning.
    EXPECT_TRUE(world.log().Contains(LogLevel::Warning, "inside a sequence"));
    EXPECT_TRUE(step.IsActive());

    world.Step();
    // The step before this starts the sequence, and from then on its length is fixed at 1 s.
    s.AppendInterval(1);
    EXPECT_TRUE(world.log().Contains(LogLevel::Error, "can no longer change"));
    EXPECT_FLOAT_EQ(s.Duration(false), 1.0f);

    Sequence other = DOTween::Sequence().Append(step);
    EXPECT_TRUE(world.log().Contains(LogLevel::Error, "cannot be added"));
    // The rejected step adds no time, so the second sequence stays empty.
    EXPECT_FLOAT_EQ(other.Duration(false), 0.0f);
}

}  // namespace
