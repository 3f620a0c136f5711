/*
 * Switches one toggle by code and by tap, checking that listeners hear of real changes only and
 * that the check graphic follows the state even when the change is silent.
 */
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/TestInput.h"
#include "engine/testing/TestWorld.h"
#include "tests/support/UiFixture.h"

using namespace engine;
using engine::testing::TestInput;
using engine::testing::TestWorld;

TEST(Toggle, ValueChangesOnlyOnAChange) {
    TestWorld world;
    TestInput input(world);
    Canvas* canvas = lumora_test::MakeCanvas("Canvas");
    Image* box = lumora_test::MakeImage(canvas->transform(), "Box", {0, 0}, {100, 100});
    Image* check = lumora_test::MakeImage(box->transform(), "Check", {0, 0}, {50, 50});
    auto* toggle = box->gameObject()->AddComponent<Toggle>();
    toggle->graphic = check;
    std::vector<bool> seen;
    toggle->onValueChanged.AddListener([&seen](bool v) { seen.push_back(v); });
    toggle->SetIsOn(true);
    // The toggle starts switched on, so setting it to true is no change.
    EXPECT_TRUE(seen.empty());
    input.Tap({540, 960});
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(check->enabled());
    // The silent setter already makes the state true, so the ordinary setter after it has nothing
    // to report and the earlier false stays the sole entry.
    toggle->SetIsOnWithoutNotify(true);
    toggle->SetIsOn(true);
    EXPECT_EQ(seen, (std::vector<bool>{false}));
    EXPECT_TRUE(check->enabled());
}
