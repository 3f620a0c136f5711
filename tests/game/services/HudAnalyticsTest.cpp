// The HUD's reports: the win and a granted hint reach analytics with the play position.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/Engine.h"
#include "engine/testing/TestWorld.h"
#include "game/framework/YarbBase/Observer.h"
#include "game/framework/YarbBase/ObserverName.h"
#include "game/screens/UIManager.h"
#include "game/services/FirebaseManager.h"
#include "sdk/analytics/AnalyticsService.h"
#include "tests/support/LevelEndScene.h"

using sdk::analytics::Parameter;
using YarbBase::DesignPattern::Observer;
using YarbBase::DesignPattern::ObserverName;

namespace {

// The explicit std::string makes the value a text parameter, matching the reports, which send the
// level as text and not as a number.
std::vector<Parameter> LevelOnly(const char* level) { return {{"level", std::string(level)}}; }

// Whether the ad wrapper takes the request, what it then says about the reward, and how many
// click_hint events must follow.
struct HintReportCase {
    const char* name;
    bool accepted;
    bool rewarded;
    size_t reports;
    // GoogleTest finds this by argument lookup and prints the case name in failures instead of the
    // raw bytes of the struct.
    friend void PrintTo(const HintReportCase& c, std::ostream* os) { *os << c.name; }
};

class HudHintReport : public ::testing::TestWithParam<HintReportCase> {};

TEST_P(HudHintReport, OnlyAGrantedHintIsReportedWithThePosition) {
    engine::testing::TestWorld world;
    // Setting isLoaded by hand gives the reports a manager that counts as loaded, with no startup
    // to run first.
    engine::GameObject::Create("Firebase")->AddComponent<Quenby::FirebaseManager>()->isLoaded = true;
    lumora_test::LevelEndScene scene(world, {1, 2, 1001, 3}, 3, 3);
    auto* wrapper = scene.InstallAds();
    wrapper->accept = GetParam().accepted;
    scene.hud->btnHint = engine::GameObject::Create("Hint")->AddComponent<engine::Button>();
    scene.hud->OnClickShowHint();
    // A refused request has no ad that could answer, so the reward result is delivered only after
    // an accepted one. Reward(false) plays the ad that was closed too early.
    if (GetParam().accepted) wrapper->Reward(GetParam().rewarded);
    auto hints = sdk::analytics::AnalyticsService::Current().Events("click_hint");
    ASSERT_EQ(hints.size(), GetParam().reports);
    if (!hints.empty()) {
        EXPECT_EQ(hints[0].parameters, LevelOnly("3"));
    }
    // Clears the pointer while the scene and the world still exist; both are destroyed at the end
    // of this scope, the scene first.
    scene.ads->selectedAdvertiser = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Table, HudHintReport,
                         ::testing::Values(HintReportCase{"Refused", false, false, 0},
                                           HintReportCase{"Watched", true, true, 1},
                                           HintReportCase{"ClosedBeforeTheReward", true, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HudWinReport, TheWinReportsThePositionAndTheSecondsPlayedThenTheLevelReached) {
    engine::testing::TestWorld world;
    engine::GameObject::Create("Firebase")->AddComponent<Quenby::FirebaseManager>()->isLoaded = true;
    lumora_test::LevelEndScene scene(world, {1, 2, 1001, 3}, 2, 2);
    // The play time is set directly, so no frames have to run. It must come back as the text "17".
    scene.hud->timePlay = 17;
    // The win is announced through the observer and no HUD method is called here, so this also
    // covers the HUD's registration for WIN.
    Observer::Instance().Notify(ObserverName::WIN);
    auto records = sdk::analytics::AnalyticsService::Current().Records();
    // The exact count rules out a second report of the same win, and the indexes below fix the
    // order.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].name, "level_win");
    EXPECT_EQ(records[0].parameters, (std::vector<Parameter>{{"level", std::string("2")}, {"time", std::string("17")}}));
    EXPECT_EQ(records[1].name, "level_reach");
}

}  // namespace
