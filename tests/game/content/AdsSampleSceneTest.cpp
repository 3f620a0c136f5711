// The shipped ads test harness: released keys reach the ad facade, and the interstitial's close
// loads the "Menu" scene.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/TestInput.h"
#include "engine/testing/TestWorld.h"
#include "game/ads/Advertisements.h"
#include "game/ads/ICustomAds.h"
#include "tests/support/ShippedScene.h"

using namespace engine;
using engine::testing::TestInput;
using engine::testing::TestWorld;
using lumora_test::ShippedScene;

namespace {

// An ad network that keeps every interstitial request open until the test closes it.
// An engine object, as every wrapper is: the facade holds it by a weak handle.
class HeldAds final : public engine::MonoBehaviour, public Quenby::Ads::ICustomAds {
public:
    std::vector<std::function<void()>> pending;
    bool IsInterstitialAvailable() override { return true; }
    bool ShowInterstitial(std::function<void()> closed, const std::string&, bool, bool) override {
        pending.push_back(std::move(closed));
        return true;
    }
};

class AdsSampleScene : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(scene.Load("AdsSample"));
        // The facade of the running game; the harness reaches it through its Instance.
        GameObject* facade = GameObject::Create("Advertisements");
        Object::DontDestroyOnLoad(facade);
        ads = facade->AddComponent<Quenby::Ads::Advertisements>();
        ASSERT_EQ(Quenby::Ads::Advertisements::Instance(), ads);
    }
    Quenby::Ads::Advertisements* ads = nullptr;
    TestWorld world{1.0 / 60};
    ShippedScene scene{world};
    TestInput input{world};
};

TEST_F(AdsSampleScene, KeyAWithoutAnAdNetworkLoadsTheMenuAtOnce) {
    input.PressKey(KeyCode::A);
    EXPECT_TRUE(world.log().Contains(LogLevel::Info, "ShowInterstitial"));
    world.Step();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
}

TEST_F(AdsSampleScene, TheKeyCountsOnReleaseAndTheMenuWaitsForTheClose) {
    HeldAds network;
    ads->selectedAdvertiser = &network;
    input.KeyDown(KeyCode::A);
    world.Step();
    EXPECT_TRUE(network.pending.empty()) << "a key counts in the frame it is released";
    input.KeyUp(KeyCode::A);
    input.KeyDown(KeyCode::C);
    input.KeyDown(KeyCode::B);
    world.Step();
    input.KeyUp(KeyCode::B);
    input.KeyUp(KeyCode::C);
    world.Step();
    ASSERT_EQ(network.pending.size(), 1u) << "one interstitial request for one release of A";
    world.RunFor(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "AdsSample");
    network.pending[0]();
    world.Step();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
}

TEST_F(AdsSampleScene, TheInterstitialButtonAsksLikeKeyA) {
    HeldAds network;
    ads->selectedAdvertiser = &network;
    input.Tap(ShippedScene::FromCentre(0, 300));
    EXPECT_EQ(network.pending.size(), 1u);
}

}  // namespace
