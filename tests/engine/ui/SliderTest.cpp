/*
 * Sets a slider by tapping its track and by code, and checks its value, fill and change notices
 * together. One slider serves the whole test, so each expectation depends on the value left by the
 * step before.
 */
#include "engine/ui/Slider.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/TestInput.h"
#include "engine/testing/TestWorld.h"
#include "tests/support/UiFixture.h"

using namespace engine;
using engine::testing::TestInput;
using engine::testing::TestWorld;

TEST(Slider, PressSetsValueAlongTheTrack) {
    TestWorld world;
    TestInput input(world);
    Canvas* canvas = lumora_test::MakeCanvas("Canvas");
    Image* track = lumora_test::MakeImage(canvas->transform(), "Track", {0, 0}, {400, 40});
    RectTransform* fill = lumora_test::MakeRect(track->transform(), "Fill", {0, 0}, {0, 0});
    auto* slider = track->gameObject()->AddComponent<Slider>();
    slider->fillRect = fill;
    slider->SetMaxValue(10);
    std::vector<float> seen;
    slider->onValueChanged.AddListener([&seen](float v) { seen.push_back(v); });
    // The track spans x from 340 to 740, so 640 is 300 / 400 of the way, which is 7.5 out of 10.
    input.Tap({540 + 100, 960});  // three quarters along
    EXPECT_NEAR(slider->value(), 7.5f, 1e-4f);
    EXPECT_NEAR(fill->anchorMax().x, 0.75f, 1e-4f);
    // Turning on whole numbers rounds the current 7.5 to 8 at once and notifies.
    slider->SetWholeNumbers(true);
    EXPECT_EQ(slider->value(), 8);
    slider->SetValue(42);
    EXPECT_EQ(slider->value(), 10);
    slider->SetValue(10);
    // 42 was cut to the maximum and reported as 10; setting 10 again changed nothing and added no
    // entry.
    EXPECT_EQ(seen, (std::vector<float>{7.5f, 8, 10}));
}
