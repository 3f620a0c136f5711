/*
 * Compares the easing function with a table of expected values at a quarter and at half of the
 * time. A parameterised suite runs once per table row, and a separate test walks the enum's names
 * so that a newly named ease without a row fails. The remaining tests cover what the table leaves
 * out: overshoot between the sampled points, time outside 0 to 1, NaN and enum values without a
 * name.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

namespace {
using engine::Ease;
using engine::EaseValue;

struct EaseCase {
    Ease ease;
    // This sample tells the InOut curves apart, since they all pass through 0.5 at half time.
    // InQuad gives 0.25 * 0.25 = 0.0625, while InOutQuad gives 2 * 0.0625 = 0.125.
    float quarter;  // value at t = 0.25
    float half;     // value at t = 0.5
};

// Values from the curves' closed forms.
constexpr EaseCase kCases[] = {
    {Ease::Linear, 0.250000f, 0.500000f},
    {Ease::InSine, 0.076120f, 0.292893f},
    {Ease::OutSine, 0.382683f, 0.707107f},
    {Ease::InOutSine, 0.146447f, 0.500000f},
    {Ease::InQuad, 0.062500f, 0.250000f},
    {Ease::OutQuad, 0.437500f, 0.750000f},
    {Ease::InOutQuad, 0.125000f, 0.500000f},
    {Ease::InCubic, 0.015625f, 0.125000f},
    {Ease::OutCubic, 0.578125f, 0.875000f},
    {Ease::InOutCubic, 0.062500f, 0.500000f},
    {Ease::InQuart, 0.003906f, 0.062500f},
    {Ease::OutQuart, 0.683594f, 0.937500f},
    {Ease::InOutQuart, 0.031250f, 0.500000f},
    {Ease::InQuint, 0.000977f, 0.031250f},
    {Ease::OutQuint, 0.762695f, 0.968750f},
    {Ease::InOutQuint, 0.015625f, 0.500000f},
    {Ease::InExpo, 0.005524f, 0.031250f},
    {Ease::OutExpo, 0.823223f, 0.968750f},
    {Ease::InOutExpo, 0.015625f, 0.500000f},
    {Ease::InCirc, 0.031754f, 0.133975f},
    {Ease::OutCirc, 0.661438f, 0.866025f},
    {Ease::InOutCirc, 0.066987f, 0.500000f},
    {Ease::InBack, -0.064137f, -0.087698f},
    {Ease::OutBack, 0.817410f, 1.087697f},
    {Ease::InOutBack, -0.099682f, 0.500000f},
    {Ease::InElastic, -0.005524f, -0.015625f},
    {Ease::OutElastic, 0.911612f, 1.015625f},
    {Ease::InOutElastic, 0.011969f, 0.500000f},
    {Ease::InBounce, 0.027344f, 0.234375f},
    {Ease::OutBounce, 0.472656f, 0.765625f},
    {Ease::InOutBounce, 0.117188f, 0.500000f},
    {Ease::Spring, 0.663337f, 1.051016f},
};

// Turns an ease into a readable test name. An ease missing from the enum's names falls back to its
// number, so 999 becomes Unnamed999 and rows stay distinguishable.
std::string NameOf(Ease ease) {
    for (const auto& [value, name] : LumoraEnumNames(ease))
        if (value == ease) return std::string(name);
    return "Unnamed" + std::to_string(static_cast<int>(ease));
}

class EaseTable : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTable, StartsAtZeroEndsAtOneAndFollowsItsCurve) {
    const EaseCase& c = GetParam();
    EXPECT_FLOAT_EQ(EaseValue(c.ease, 0.0f), 0.0f);
    // The tolerance allows for the table's six decimals; the end points are held to float
    // precision instead.
    EXPECT_NEAR(EaseValue(c.ease, 0.25f), c.quarter, 1e-5f);
    EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.half, 1e-5f);
    EXPECT_FLOAT_EQ(EaseValue(c.ease, 1.0f), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(EveryEase, EaseTable, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<EaseCase>& info) { return NameOf(info.param.ease); });

TEST(Ease, TableCoversEveryNamedEase) {
    for (const auto& [ease, name] : LumoraEnumNames(Ease::Linear)) {
        // The init capture copies the enum value because a structured binding cannot be captured
        // directly before C++20.
        bool found = std::any_of(std::begin(kCases), std::end(kCases), [e = ease](const EaseCase& c) { return c.ease == e; });
        EXPECT_TRUE(found) << name;
        EXPECT_TRUE(engine::IsKnownEase(ease)) << name;
    }
}

TEST(Ease, BackElasticAndSpringLeaveTheRangeThenSettle) {
    float outBackPeak = 0, springPeak = 0, inBackLow = 0;
    // An integer counter makes the last sample exactly 1, which adding 0.01 repeatedly would not
    // guarantee.
    for (int i = 0; i <= 100; ++i) {
        float t = i / 100.0f;
        outBackPeak = std::max(outBackPeak, EaseValue(Ease::OutBack, t));
        springPeak = std::max(springPeak, EaseValue(Ease::Spring, t));
        inBackLow = std::min(inBackLow, EaseValue(Ease::InBack, t));
    }
    // The overshoot of 1.70158 peaks at about 10 %.
    EXPECT_NEAR(outBackPeak, 1.1f, 0.01f);
    // InBack is OutBack turned around, so it dips below 0 by as much as OutBack rises above 1.
    EXPECT_NEAR(inBackLow, -0.1f, 0.01f);
    EXPECT_GT(springPeak, 1.0f);
    EXPECT_NEAR(EaseValue(Ease::Spring, 0.99f), 1.0f, 0.01f);
}

TEST(Ease, ClampsTimeAndReadsUnknownValuesAsLinear) {
    EXPECT_FLOAT_EQ(EaseValue(Ease::OutBack, -0.5f), 0.0f);
    EXPECT_FLOAT_EQ(EaseValue(Ease::OutBack, 1.5f), 1.0f);
    // NaN fails ordinary comparisons, so a plain range check could let it through to a transform;
    // it has to read as time 0.
    EXPECT_FLOAT_EQ(EaseValue(Ease::InQuad, std::numeric_limits<float>::quiet_NaN()), 0.0f);
    const auto unknown = static_cast<Ease>(999);
    EXPECT_FALSE(engine::IsKnownEase(unknown));
    EXPECT_FLOAT_EQ(EaseValue(unknown, 0.3f), 0.3f);
}

}  // namespace
