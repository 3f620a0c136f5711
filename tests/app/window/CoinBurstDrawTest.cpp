// The shipped reward scene's coin burst drawn by the window: its particles are interface quads
// cut from the coin sprite, drawn where the coins fly.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/media/ParticleSystem.h"
#include "engine/testing/TestInput.h"
#include "engine/testing/TestWorld.h"
#include "game/screens/ParticleControl.h"
#include "game/screens/UIParticleSystem.h"
#include "tests/support/OffscreenFrontend.h"
#include "tests/support/ShippedScene.h"

using namespace engine;

namespace {

TEST(CoinBurstDraw, CoinsInFlightAreDrawnWithTheCoinPicture) {
    engine::testing::TestWorld world{1.0 / 60};
    lumora_test::ShippedScene scene{world};
    ASSERT_TRUE(scene.Load("Rewards"));
    engine::testing::TestInput input{world};
    lumora_test::OffscreenFrontend view{world, 540, 960};
    auto* control = Object::FindObjectOfType<ParticleControl>();
    ASSERT_NE(control, nullptr);
    input.PressKey(KeyCode::Space);
    world.RunFor(control->waitBeforeMove + control->pTime * 0.4);  // a third of the way or so

    auto* drawn = Object::FindObjectOfType<UIParticleSystem>();
    ASSERT_NE(drawn, nullptr);
    std::vector<ParticleSystem::Particle> coins;
    ASSERT_EQ(drawn->GetComponent<ParticleSystem>()->GetParticles(coins), 50);
    const Vector3 at = coins[0].position;
    const Vector3 released = control->transform()->position();
    const Vector3 target = control->levelCompleteCoinRect->position();
    ASSERT_GT((at - released).magnitude(), 50) << "on its way";
    ASSERT_GT((target - at).magnitude(), 50) << "not there yet";

    // The pixels over the coins, with the burst shown and hidden.
    const float half = coins[0].startSize * 0.4f;
    auto sample = [&] {
        view.Draw();
        std::vector<Uint32> out;
        for (float y = at.y - half; y <= at.y + half; y += 4)
            for (float x = at.x - half; x <= at.x + half; x += 4) out.push_back(view.At({x, y}));
        return out;
    };
    const std::vector<Uint32> shown = sample();
    GameObject* burst = drawn->gameObject();
    burst->SetActive(false);
    const std::vector<Uint32> hidden = sample();
    burst->SetActive(true);
    int changed = 0;
    for (size_t i = 0; i < shown.size(); ++i) changed += shown[i] != hidden[i];
    EXPECT_GT(changed, static_cast<int>(shown.size()) * 3 / 4) << "the coins cover their place";
    // A cloud of coins, not one pile: the burst covers many coins' worth of the screen.
    auto wholeScreen = [&] {
        view.Draw();
        std::vector<Uint32> out;
        for (float y = 0; y < 1920; y += 4)
            for (float x = 0; x < 1080; x += 4) out.push_back(view.At({x, y}));
        return out;
    };
    const std::vector<Uint32> cloudShown = wholeScreen();
    burst->SetActive(false);
    const std::vector<Uint32> cloudHidden = wholeScreen();
    burst->SetActive(true);
    int covered = 0;
    for (size_t i = 0; i < cloudShown.size(); ++i) covered += cloudShown[i] != cloudHidden[i];
    const float oneCoin = coins[0].startSize * coins[0].startSize / 16;  // in samples of 4 x 4 units
    EXPECT_GT(covered, oneCoin * 8) << "the coins fly spread out, not stacked on one point";
    // The coin picture's brown rim, not a plain white dot: every pixel of the coins' square.
    view.Draw();
    int rim = 0;
    const float step = 1080.0f / 540;
    for (float y = at.y - coins[0].startSize * 0.6f; y <= at.y + coins[0].startSize * 0.6f; y += step)
        for (float x = at.x - coins[0].startSize * 0.6f; x <= at.x + coins[0].startSize * 0.6f; x += step) {
            Uint32 c = view.At({x, y});
            int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
            rim += r > g + 20 && g > b + 20 && r < 220;
        }
    EXPECT_GT(rim, 10) << "drawn with the coin sprite";
    if (const char* dir = std::getenv("LUMORA_SHOTS")) {
        view.Draw();
        view.target().SavePng(std::string(dir) + "/coins.png");
    }
}

}  // namespace
