// The shipped ads test harness on the simulated ad networks: the scene carries the ad layer and
// the service start-up, so its released keys and its buttons reach the real facade, per ad
// profile; the interstitial's close loads the "Menu" scene.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <sys/wait.h>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/input/ScreenCover.h"
#include "engine/testing/TestInput.h"
#include "engine/testing/TestWorld.h"
#include "engine/time/Time.h"
#include "game/ads/AdsNotAvailable.h"
#include "game/ads/Advertisements.h"
#include "game/ads/CustomAppLovin.h"
#include "sdk/ads/AdMediation.h"
#include "tests/support/AdsFixture.h"
#include "tests/support/ShippedScene.h"

using namespace engine;
using engine::testing::TestInput;
using engine::testing::TestWorld;
using lumora_test::ShippedScene;
using sdk::AdFormat;

namespace {

// Where the harness's buttons are, from the centre of the screen.
const Vector2 kInterstitialButton = ShippedScene::FromCentre(0, 300);
const Vector2 kRewardedButton = ShippedScene::FromCentre(0, 0);
const Vector2 kBannerButton = ShippedScene::FromCentre(0, -300);

// The harness scene with one shipped ad profile, started the way `lumora --scene AdsSample
// --ads NAME` starts it.
class Harness {
public:
    // A constructor cannot use the ASSERT macros, which return from the function, so a bad profile
    // is only reported here and the scene's load result is kept in loaded for the test to assert.
    explicit Harness(const std::string& profile) : profile_(profile) {
        EXPECT_TRUE(profile_.ok()) << profile_.error();
        world = std::make_unique<TestWorld>(1.0 / 60);
        scene = std::make_unique<ShippedScene>(*world);
        input = std::make_unique<TestInput>(*world);
        loaded = scene->Load("AdsSample");
    }
    // The input and the scene were built on the world, so they go first. The profile is a member
    // and goes after this body, when the world no longer exists.
    ~Harness() {
        input.reset();
        scene.reset();
        world.reset();
    }

    // Until the facade's network has answered its first interstitial load (filled or not).
    bool Started() {
        // Ends on either answer: a filled ad makes the wrapper available, while with "no-fill"
        // only the failure line in the log comes. Without that second way out the wait would run
        // its full 10 s and fail.
        return world->RunUntil(
            [this] {
                auto* ads = Quenby::Ads::Advertisements::Instance();
                auto* wrapper = ads ? ads->gameObject()->GetComponent<Quenby::Ads::CustomAppLovin>() : nullptr;
                return wrapper && (wrapper->IsInterstitialAvailable() ||
                                   world->log().Contains(LogLevel::Info, " interstitial ad failed to load: "));
            },
            10);
    }
    int Count(const std::string& text) { return world->log().Count(LogLevel::Info, text); }
    static bool Covered() { return ScreenCover::Current().covered(); }
    static std::string Active() { return SceneManager::GetActiveScene().name(); }
    static bool NoticeShown() {
        auto* notice = Quenby::AdsNotAvailable::Instance();
        return notice && notice->obj && notice->obj->activeSelf();
    }

private:
    lumora_test::ShippedAdProfile profile_;

public:
    std::unique_ptr<TestWorld> world;
    std::unique_ptr<ShippedScene> scene;
    std::unique_ptr<TestInput> input;
    bool loaded = false;
};

// name goes into the test's name and so has an underscore; profile is the shipped name with its
// hyphen. fills picks the expected branch.
struct ProfileCase {
    const char* name;
    const char* profile;
    bool fills;
};
// GoogleTest finds this by argument-dependent lookup. Without it a failing case would be printed
// as the struct's raw bytes.
void PrintTo(const ProfileCase& c, std::ostream* os) { *os << c.profile; }

class AdsSampleProfile : public ::testing::TestWithParam<ProfileCase> {};

TEST_P(AdsSampleProfile, KeyAShowsTheInterstitialAndItsCloseLoadsTheMenu) {
    Harness h(GetParam().profile);
    ASSERT_TRUE(h.loaded);
    ASSERT_TRUE(h.Started());
    h.input->PressKey(KeyCode::A);
    if (!GetParam().fills) {
        // A refused request runs the close handler inside the key press, so its line is there
        // before another step. The scene change it asks for shows after the next step.
        EXPECT_EQ(h.Count("Interstitial not available or not ready Capping-Time"), 1);
        EXPECT_EQ(h.Count("ShowInterstitial"), 1) << "refused: closed at once";
        h.world->Step();
        EXPECT_EQ(Harness::Active(), "Menu");
        EXPECT_EQ(ScreenCover::Current().shown(), 0);
        return;
    }
    ASSERT_TRUE(h.world->RunUntil(Harness::Covered, 1)) << "the ad goes up after its short delay";
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    // This line belongs to the close, so it must be missing while the ad is up. The close then
    // arrives although the time scale is 0.
    EXPECT_EQ(h.Count("ShowInterstitial"), 0);
    ASSERT_TRUE(h.world->RunUntil([] { return Harness::Active() == "Menu"; }, 6));
    EXPECT_EQ(h.Count("ShowInterstitial"), 1);
    EXPECT_EQ(sdk::AdMediation::Current().showsStarted(AdFormat::Interstitial), 1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_P(AdsSampleProfile, KeyCShowsARewardedVideoThatRewardsOrIsRefusedWithTheNotice) {
    Harness h(GetParam().profile);
    ASSERT_TRUE(h.loaded);
    ASSERT_TRUE(h.Started());
    h.input->PressKey(KeyCode::C);
    EXPECT_EQ(Harness::Covered(), GetParam().fills);
    EXPECT_EQ(Harness::NoticeShown(), !GetParam().fills);
    h.world->RunFor(5);
    EXPECT_EQ(h.Count("ShowRewardedVideo True"), GetParam().fills ? 1 : 0);
    EXPECT_EQ(h.Count("ShowRewardedVideo False"), 0) << "a refused request is never completed";
    EXPECT_EQ(sdk::AdMediation::Current().showsStarted(AdFormat::Rewarded), GetParam().fills ? 1 : 0);
    EXPECT_FALSE(Harness::Covered());
    EXPECT_EQ(Harness::Active(), "AdsSample");
}

TEST_P(AdsSampleProfile, KeyBPutsUpASmartBannerAtTheBottomOrTriesAgain) {
    Harness h(GetParam().profile);
    ASSERT_TRUE(h.loaded);
    ASSERT_TRUE(h.Started());
    // A banner may already have come up during the start, so the key's effect is measured as a
    // difference.
    const int before = h.Count("Banner is on screen");
    h.input->PressKey(KeyCode::B);
    h.world->RunFor(2);
    // The line is expected with "no-fill" too: it marks the request, not the arrival of a banner.
    // A refused banner may be asked for again, hence at least one.
    EXPECT_EQ(h.Count("Banner loaded from Advertisements (Quenby.Ads.CustomAppLovin)") >= 1, true);
    auto* ads = Quenby::Ads::Advertisements::Instance();
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(ads->IsBannerOnScreen(), GetParam().fills);
    EXPECT_EQ(h.Count("Banner is on screen") - before, GetParam().fills ? 1 : 0);
    if (GetParam().fills) {
        EXPECT_TRUE(sdk::AdMediation::Current().banner().visible);
        EXPECT_EQ(sdk::AdMediation::Current().banner().where, sdk::BannerPlacement::BottomCenter);
    } else {
        EXPECT_GE(h.Count("Banner failed to load -> trying another advertiser"), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(AdsSample, AdsSampleProfile,
                         ::testing::Values(ProfileCase{"fill", "fill", true}, ProfileCase{"no_fill", "no-fill", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AdsSampleScene, AKeyCountsOnReleaseAndOneKeyIsHandledAFrameInTheOrderABC) {
    Harness h("fill");
    ASSERT_TRUE(h.loaded);
    ASSERT_TRUE(h.Started());
    h.input->KeyDown(KeyCode::A);
    h.world->Step();
    EXPECT_EQ(h.Count("Interstitial loaded from"), 0) << "a key counts in the frame it is released";
    // In one frame A goes up while C and B go down, so only A counts. In the next frame both B and
    // C go up, B is handled, and C's release is used up with that frame.
    h.input->KeyUp(KeyCode::A);
    h.input->KeyDown(KeyCode::C);
    h.input->KeyDown(KeyCode::B);
    h.world->Step();
    EXPECT_EQ(h.Count("Interstitial loaded from"), 1);
    h.input->KeyUp(KeyCode::B);
    h.input->KeyUp(KeyCode::C);
    // Still inside the ad's short delay: once the interstitial covers the screen, no key would get
    // through.
    h.world->Step();
    EXPECT_EQ(h.Count("Banner loaded from"), 1) << "B before C";
    EXPECT_EQ(h.Count("Rewarded video loaded from"), 0) << "C released with B in one frame is not handled";
    ASSERT_TRUE(h.world->RunUntil([] { return Harness::Active() == "Menu"; }, 6));
}

TEST(AdsSampleScene, WhileTheInterstitialIsUpNoKeyOrButtonReachesTheHarness) {
    Harness h("fill");
    ASSERT_TRUE(h.loaded);
    ASSERT_TRUE(h.Started());
    h.input->Tap(kInterstitialButton);
    EXPECT_EQ(h.Count("Interstitial loaded from"), 1) << "the button asks like key A";
    // The cover must be up before the keys are tried, because input during the ad's delay still
    // reaches the harness.
    ASSERT_TRUE(h.world->RunUntil(Harness::Covered, 1));
    h.input->PressKey(KeyCode::C);
    h.input->PressKey(KeyCode::B);
    h.input->PressKey(KeyCode::A);
    h.input->Tap(kRewardedButton);
    h.input->Tap(kBannerButton);
    h.input->Tap(kInterstitialButton);
    EXPECT_EQ(h.Count("Rewarded video loaded from"), 0);
    EXPECT_EQ(h.Count("Banner loaded from"), 0);
    EXPECT_EQ(h.Count("Interstitial loaded from"), 1);
    ASSERT_TRUE(h.world->RunUntil([] { return Harness::Active() == "Menu"; }, 6));
    EXPECT_EQ(sdk::AdMediation::Current().showsStarted(AdFormat::Interstitial), 1);
}

TEST(AdsSampleScene, TheRewardedAndBannerButtonsAskLikeTheirKeys) {
    Harness h("fill");
    ASSERT_TRUE(h.loaded);
    ASSERT_TRUE(h.Started());
    h.input->Tap(kRewardedButton);
    ASSERT_TRUE(h.world->RunUntil([&] { return h.Count("ShowRewardedVideo True") == 1; }, 6));
    // A tap under an ad's cover is lost, so the video gets time to go away after its reward.
    h.world->RunFor(1.5);
    h.input->Tap(kBannerButton);
    EXPECT_EQ(h.Count("Banner loaded from"), 1);
    h.world->RunFor(1);
    EXPECT_TRUE(Quenby::Ads::Advertisements::Instance()->IsBannerOnScreen());
}

TEST(AdsSampleScene, KeyAWithAdsSwitchedOffLoadsTheMenuAtOnce) {
    Harness h("fill");
    ASSERT_TRUE(h.loaded);
    auto* ads = Quenby::Ads::Advertisements::Instance();
    ASSERT_NE(ads, nullptr);
    // There is no wait for the network in this test: with ads off the request is closed during the
    // key press, as a refused one is.
    ads->enableAds = false;
    h.input->PressKey(KeyCode::A);
    EXPECT_EQ(h.Count("ShowInterstitial"), 1);
    h.world->Step();
    EXPECT_EQ(Harness::Active(), "Menu");
}

// The harness through the executable, as its README line runs it: keys one a frame, a quarter
// second each, with the ad profile named on the command line.
struct RunCase {
    const char* name;
    const char* profile;
    bool fills;
};
void PrintTo(const RunCase& c, std::ostream* os) { *os << c.profile; }

// Each run gets its own data folder, so nothing saved by one case reaches the next.
class AdsSampleRun : public ::testing::TestWithParam<RunCase> {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's in place, so it needs a writable string and
        // folder is set only afterwards.
        std::string tmpl = (std::filesystem::temp_directory_path() / "lumora-ads-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        folder = tmpl;
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    // The run's log and exit code.
    std::string Run(const std::string& keys, int frames, int& code) const {
        // The quotes keep paths with spaces and the key list as single arguments, and 2>&1 brings
        // the error stream into the same text.
        const std::string command = std::string("'") + LUMORA_APP + "' --content '" + LUMORA_SOURCE_DIR +
                                    "/content' --data-dir '" + folder.string() + "' --ads " + GetParam().profile +
                                    " --scene AdsSample --time-step 0.25 --frames " + std::to_string(frames) +
                                    " --keys '" + keys + "' 2>&1";
        std::string out;
        FILE* pipe = popen(command.c_str(), "r");
        // code is left as the caller set it, which is why the caller starts from -1.
        if (!pipe) return out;
        char buffer[1024];
        while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
        const int status = pclose(pipe);
        // A run ended by a signal has no exit code and reports -1, which fails the check for 0.
        code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return out;
    }
    static int Count(const std::string& out, const std::string& text) {
        int n = 0;
        // The search moves on by one character, so overlapping matches count: "aa" is found twice
        // in "aaa".
        for (size_t at = out.find(text); at != std::string::npos; at = out.find(text, at + 1)) ++n;
        return n;
    }
    std::filesystem::path folder;
};

// Three seconds of spare keys, so that the simulated networks have started and loaded.
std::string Wait(int quarterSeconds) {
    // A key takes one frame of 0.25 s, so Wait(12) lasts 3 s and Wait(24) 6 s. The trailing space
    // lets the next key be appended directly.
    std::string keys;
    for (int i = 0; i < quarterSeconds; ++i) keys += "Space ";
    return keys;
}

TEST_P(AdsSampleRun, TheRewardedKeyRewardsOnlyWhereTheNetworkFillsAndTheInterstitialKeyEndsInTheMenu) {
    int code = -1;
    // 12 + 1 + 24 + 1 = 38 frames carry keys. The other 42 of the 80 give the interstitial 10.5 s
    // to finish and the menu time to load.
    const std::string out = Run(Wait(12) + "C " + Wait(24) + "A", 80, code);
    ASSERT_EQ(code, 0) << out;
    EXPECT_EQ(Count(out, "Rewarded video loaded from"), 1) << out;
    EXPECT_EQ(Count(out, "ShowRewardedVideo True"), GetParam().fills ? 1 : 0) << out;
    EXPECT_EQ(Count(out, "ShowRewardedVideo False"), 0) << out;
    EXPECT_EQ(Count(out, "Interstitial not available or not ready Capping-Time"), GetParam().fills ? 0 : 1) << out;
    EXPECT_EQ(Count(out, " interstitial ad was closed"), GetParam().fills ? 1 : 0) << out;
    // The level prefix ties the match to the start of the message, so other lines that mention the
    // name are not counted.
    EXPECT_EQ(Count(out, "[info] ShowInterstitial"), 1) << "the close loads the menu\n" << out;
}

INSTANTIATE_TEST_SUITE_P(AdsSample, AdsSampleRun,
                         ::testing::Values(RunCase{"fill", "fill", true}, RunCase{"no_fill", "no-fill", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
