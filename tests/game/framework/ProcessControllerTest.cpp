/*
 * Checks how a ProcessController clamps and animates its value, and how a ProcessingController
 * clamps its own and hands it over. Subclasses override the output method of each and keep every
 * value passed to it, so the tests can tell what is stored from what is shown. EditValue stores
 * its target at once while the shown value follows over later frames, so the tests step the world
 * before reading the last shown value.
 */
#include "game/framework/ProcessController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/testing/TestWorld.h"
#include "game/framework/ProcessingController.h"

using namespace engine;
using engine::testing::TestWorld;
using TesselBase::Base::Controller::ProcessController;
using TesselBase::Base::Controller::ProcessingController;

namespace {

// Records every value it is asked to show.
class RecordingBar : public ProcessController {
    LUMORA_OBJECT(RecordingBar, ProcessController)
public:
    std::vector<float> shown;
    void OnUpdate(float value) override { shown.push_back(value); }
};

class RecordingCounter : public ProcessingController {
    LUMORA_OBJECT(RecordingCounter, ProcessingController)
public:
    std::vector<float> handed;
    void UpdateValue(float value) override { handed.push_back(value); }
};

}  // namespace

LUMORA_DEFINE_TYPE(RecordingBar, "Test.RecordingBar") {}
LUMORA_DEFINE_TYPE(RecordingCounter, "Test.RecordingCounter") {}

namespace {

class ProcessControllerTest : public ::testing::Test {
protected:
    // Sixty frames per second, so running for 0.5 s covers about 30 frames.
    TestWorld world{1.0 / 60};
    RecordingBar* bar = GameObject::Create("Bar")->AddComponent<RecordingBar>();
};

struct ClampCase {
    const char* name;
    float maxValue;
    float value;
    float stored;
};

class ProcessControllerClamp : public ProcessControllerTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(ProcessControllerClamp, EditAndSetStoreTheClampedValue) {
    const ClampCase& c = GetParam();
    bar->maxValue = c.maxValue;
    int done = 0;
    // The target is stored before any frame has run. The half second that follows must be enough
    // for the edit to finish and call back exactly once.
    bar->EditValue(c.value, [&done] { ++done; });
    EXPECT_FLOAT_EQ(bar->currentsValue, c.stored);
    world.RunFor(0.5);
    EXPECT_EQ(done, 1);
    ASSERT_FALSE(bar->shown.empty());
    EXPECT_FLOAT_EQ(bar->shown.back(), c.stored);

    bar->SetValue(c.value);
    EXPECT_FLOAT_EQ(bar->currentsValue, c.stored);
    EXPECT_FLOAT_EQ(bar->shown.back(), c.stored);
}

// With a maximum of 100, -5 is stored as 0 and 150 as 100. The last row fixes the order of the
// bounds: with a maximum of -10, 5 passes the lower bound and is then cut to -10, whereas applying
// zero last would give 0.
INSTANTIATE_TEST_SUITE_P(Values, ProcessControllerClamp,
                         ::testing::Values(ClampCase{"NegativeGoesToZero", 100, -5, 0},
                                           ClampCase{"AboveTheMaximumGoesToIt", 100, 150, 100},
                                           ClampCase{"InsideIsKept", 100, 42, 42},
                                           ClampCase{"NegativeMaximumWins", -10, 5, -10}),
                         [](const ::testing::TestParamInfo<ClampCase>& info) { return std::string(info.param.name); });

TEST_F(ProcessControllerTest, SetValueDuringARunningEditIsNotOverwrittenByIt) {
    bar->maxValue = 100;
    bar->EditValue(80);
    // Three frames are 0.05 s, so the edit towards 80 is still under way when SetValue interrupts
    // it. The later half second would be long enough for that edit to finish if it were still
    // alive.
    world.StepFrames(3);
    bar->SetValue(10);
    world.RunFor(0.5);
    EXPECT_FLOAT_EQ(bar->currentsValue, 10);
    EXPECT_FLOAT_EQ(bar->shown.back(), 10) << "the cancelled tween must not show its old target afterwards";
}

TEST_F(ProcessControllerTest, ANewEditStartsFromTheStoredValueAndTheSpringOvershoots) {
    bar->maxValue = 100;
    bar->EditValue(50);
    world.StepFrames(2);
    // Drops the values of the first edit, so front() below is the first one shown by the second.
    bar->shown.clear();
    bar->EditValue(100);
    world.Step();
    ASSERT_FALSE(bar->shown.empty());
    EXPECT_GE(bar->shown.front(), 50) << "from the stored 50, not from where the first run was shown";
    world.RunFor(0.5);
    // The spring may show more than maxValue on its way, since the clamp applies to the stored
    // target. The peak must pass 100 and the last value must settle on exactly 100.
    float highest = 0;
    for (float v : bar->shown) highest = std::max(highest, v);
    EXPECT_GT(highest, 100.0f);
    EXPECT_FLOAT_EQ(bar->shown.back(), 100);
}

struct CounterCase {
    const char* name;
    float written;
    float stored;
};

class ProcessingControllerValue : public ::testing::TestWithParam<CounterCase> {};

TEST_P(ProcessingControllerValue, ValueIsClampedToZeroAndMax) {
    TestWorld world{1.0 / 60};
    auto* counter = GameObject::Create("Counter")->AddComponent<RecordingCounter>();
    counter->Max = 10;
    counter->SetValue(GetParam().written);
    EXPECT_FLOAT_EQ(counter->Value(), GetParam().stored);
    // Written directly, without going through SetValue, to show that each frame reads the field
    // anew.
    counter->currentValue = 3;
    world.StepFrames(2);
    // Two frames give exactly two entries, one per frame and none from the SetValue call above.
    ASSERT_EQ(counter->handed.size(), 2u);
    EXPECT_FLOAT_EQ(counter->handed.back(), 3) << "every frame hands over currentValue";
}

// With Max at 10, -0.1 is stored as 0 and 12 as 10, while 10 itself is kept.
INSTANTIATE_TEST_SUITE_P(Values, ProcessingControllerValue,
                         ::testing::Values(CounterCase{"JustBelowZero", -0.1f, 0}, CounterCase{"ExactlyMax", 10, 10},
                                           CounterCase{"AboveMax", 12, 10}, CounterCase{"Inside", 4.5f, 4.5f}),
                         [](const ::testing::TestParamInfo<CounterCase>& info) { return std::string(info.param.name); });

}  // namespace
