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

// An ad network that keeps every request open until the test answers it. An engine object, as
// every wrapper is: the facade holds it by a weak handle.
class HeldAds final : public engine::MonoBehaviour, public Quenby::Ads::ICustomAds {
public:
    // Close callbacks in the order of the requests. The size counts the requests, and calling an
    // entry plays the part of the player closing that ad.
    std::vector<std::function<void()>> pending;
    // Shares its index with rewardPlacements: both get one entry per request, so rewards[0]
    // belongs to rewardPlacements[0].
    std::vector<std::function<void(bool)>> rewards;
    std::vector<std::string> rewardPlacements;
    bool IsInterstitialAvailable() override { return true; }
    // Returns true at once but only stores the callback, so whatever depends on the close stays
    // undone until a test calls it.
    bool ShowInterstitial(std::function<void()> closed, const std::string&, bool, bool) override {
        pending.push_back(std::move(closed));
        return true;
    }
    std::vector<Quenby::Ads::BannerType> banners;
    void ShowBanner(Quenby::Ads::BannerPosition position, Quenby::Ads::BannerType type,
                    std::function<void(bool, Quenby::Ads::BannerPosition, Quenby::Ads::BannerType)>) override {
        // Requests for another position are dropped, so a size of 1 in a test proves the position
        // as well as the number of requests. The result callback is neither kept nor called.
        if (position == Quenby::Ads::BannerPosition::BOTTOM) banners.push_back(type);
    }
    bool ShowRewardVideo(std::function<void(bool)> complete, const std::string& placement) override {
        rewards.push_back(std::move(complete));
        rewardPlacements.push_back(placement);
        return true;
    }
};

// Loads the "AdsSample" scene into a world of 60 steps a second and puts an ad facade with ads
// enabled beside it. The tests send keys or taps through the input helper and look at what reaches
// the network, the log and the active scene. Most of them plug a HeldAds into the facade's
// selectedAdvertiser, so that the moment an ad ends is theirs to choose; without one, the
// interstitial request finishes by itself.
class AdsSampleScene : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(scene.Load("AdsSample"));
        // The facade of the running game; the harness reaches it through its Instance.
        GameObject* facade = GameObject::Create("Advertisements");
        // Keeps the facade alive when the interstitial's close replaces the sample scene with
        // "Menu".
        Object::DontDestroyOnLoad(facade);
        ads = facade->AddComponent<Quenby::Ads::Advertisements>();
        ads->enableAds = true;
        // The harness goes through Instance, so a network set on this pointer counts only if both
        // are the same object.
        ASSERT_EQ(Quenby::Ads::Advertisements::Instance(), ads);
    }
    Quenby::Ads::Advertisements* ads = nullptr;
    // Declared before scene and input, which are both built from it: members are initialised in
    // declaration order and destroyed in reverse.
    TestWorld world{1.0 / 60};
    ShippedScene scene{world};
    TestInput input{world};
};

TEST_F(AdsSampleScene, KeyAWithoutAnAdNetworkLoadsTheMenuAtOnce) {
    input.PressKey(KeyCode::A);
    // Checked before the test makes a step of its own, so PressKey has to run the frames for the
    // press and the release itself.
    EXPECT_TRUE(world.log().Contains(LogLevel::Info, "ShowInterstitial"));
    // The scene load takes effect in the next step, not inside the key handling.
    world.Step();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
}

TEST_F(AdsSampleScene, TheKeyCountsOnReleaseAndTheMenuWaitsForTheClose) {
    HeldAds network;
    ads->selectedAdvertiser = &network;
    // A goes down and one frame passes: a handler that reacted to the press would already have
    // left an entry in pending.
    input.KeyDown(KeyCode::A);
    world.Step();
    EXPECT_TRUE(network.pending.empty()) << "a key counts in the frame it is released";
    // In the next frame A comes up while B and C go down, so the presses must neither hide the
    // release nor add a request.
    input.KeyUp(KeyCode::A);
    input.KeyDown(KeyCode::C);
    input.KeyDown(KeyCode::B);
    world.Step();
    input.KeyUp(KeyCode::B);
    input.KeyUp(KeyCode::C);
    world.Step();
    ASSERT_EQ(network.pending.size(), 1u) << "one interstitial request for one release of A";
    EXPECT_TRUE(network.rewards.empty()) << "C released with A in one frame is not handled";
    // A full second without an answer shows that the menu waits for the callback and not for a
    // timer.
    world.RunFor(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "AdsSample");
    // Stands for the player closing the ad. The step after it lets the requested scene load
    // happen.
    network.pending[0]();
    world.Step();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
}

TEST_F(AdsSampleScene, KeyCAsksForARewardedVideoAndLogsItsResult) {
    HeldAds network;
    ads->selectedAdvertiser = &network;
    ads->enableAds = true;
    input.PressKey(KeyCode::C);
    world.Step();
    // An ASSERT, because the lines below index the vectors and would read past the end if no
    // request had come.
    ASSERT_EQ(network.rewards.size(), 1u);
    EXPECT_EQ(network.rewardPlacements[0], "placement");
    EXPECT_TRUE(network.pending.empty());
    // The callback logs while it is called, so the result can be checked without another step. The
    // value is written with a capital, "False" or "True".
    network.rewards[0](false);
    EXPECT_TRUE(world.log().Contains(LogLevel::Info, "ShowRewardedVideo False"));

    input.Tap(ShippedScene::FromCentre(0, 0));  // the rewarded-video button
    // The key made request 0, so the tap's request is the second one and is answered through index
    // 1.
    ASSERT_EQ(network.rewards.size(), 2u);
    network.rewards[1](true);
    EXPECT_TRUE(world.log().Contains(LogLevel::Info, "ShowRewardedVideo True"));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "AdsSample");
}

TEST_F(AdsSampleScene, KeyBAsksForASmartBannerAtTheBottom) {
    HeldAds network;
    ads->selectedAdvertiser = &network;
    ads->enableAds = true;
    input.PressKey(KeyCode::B);
    world.Step();
    ASSERT_EQ(network.banners.size(), 1u);
    EXPECT_EQ(network.banners[0], Quenby::Ads::BannerType::SmartBanner);
    EXPECT_TRUE(network.pending.empty());
    EXPECT_TRUE(network.rewards.empty());
}

TEST_F(AdsSampleScene, TheInterstitialButtonAsksLikeKeyA) {
    HeldAds network;
    ads->selectedAdvertiser = &network;
    // The offset is measured from the centre of the screen: this button lies at (0, 300), the
    // rewarded-video one at (0, 0).
    input.Tap(ShippedScene::FromCentre(0, 300));
    EXPECT_EQ(network.pending.size(), 1u);
}

}  // namespace
