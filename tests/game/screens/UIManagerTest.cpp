/*
 * Plays out the end of a level through the HUD and checks where the player lands. A WIN notice
 * moves the frontier, a button press then asks for an ad or puts up the bonus offer, and only the
 * answer to that ad moves the position. The installed ad wrapper holds each completion, so a test
 * can compare the state before and after answering it. Notices travel through the shared Observer
 * and positions sit in the static DataManager, so the scene is built before the first notice. The
 * remaining tests cover the win panel, the hint lock, the play-time count and the rating offer.
 */
#include "game/screens/UIManager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Engine.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "engine/testing/TestWorld.h"
#include "engine/tween/DOTweenAnimation.h"
#include "game/framework/YarbBase/Observer.h"
#include "game/framework/YarbBase/ObserverName.h"
#include "game/screens/DialogManager.h"
#include "game/screens/MusicManager.h"
#include "game/screens/RateGameDialog.h"
#include "game/screens/UnlockLevelBonusBox.h"
#include "game/screens/WinPopUp.h"
#include "tests/support/LevelEndScene.h"

using engine::Button;
using engine::GameObject;
using engine::LogLevel;
using engine::Time;
using engine::testing::TestWorld;
using lumora_test::LevelEndScene;
using YarbBase::DesignPattern::Observer;
using YarbBase::DesignPattern::ObserverName;

namespace {

// What the player does on the win panel.
enum class Choice { Next, NextThenNoThanks, NextThenVideo, Restart };

struct LevelEndCase {
    const char* name;
    std::vector<int> order;
    // Both are 1-based places in the order, not level ids: in kOrder, position 3 is the bonus 1001
    // and position 4 is level 3.
    int position, frontier;
    std::vector<int> unlocked;
    Choice choice;
    // The frontier right after the WIN notice, before a button is pressed. A locked bonus is
    // stepped over here already, so winning at 2 in kOrder gives 4.
    int frontierAfterWin;
    bool offered;  // Next put up the bonus offer
    // The state once the pending ad, if there is one, has been answered.
    int positionAfter, frontierAfter;
};

// Ids: 1, 2, bonus 1001, 3, the odd number 1000, 4, bonus 1002 (last).
const std::vector<int> kOrder = {1, 2, 1001, 3, 1000, 4, 1002};

class LevelEndRules : public ::testing::TestWithParam<LevelEndCase> {
protected:
    // Outlives the scene, which is a local of the test body built on top of it.
    TestWorld world;
};

// Every ad of the level end is held by the network until the test answers it: nothing moves
// before the interstitial has closed or the video has been watched, and each asks with its own
// placement.
TEST_P(LevelEndRules, TheWinAndTheWinPanelMoveThePositionAndTheFrontier) {
    const LevelEndCase& c = GetParam();
    LevelEndScene scene(world, c.order, c.position, c.frontier, c.unlocked);
    auto* ads = scene.InstallAds();
    Observer::Instance().Notify(ObserverName::WIN);
    EXPECT_TRUE(scene.hud->isWin);
    // The notice alone moves the frontier; the buttons below start from this value.
    EXPECT_EQ(DataManager::levelUnlockAmount(), c.frontierAfterWin) << "after the win";

    if (c.choice == Choice::Restart) scene.hud->OnClickRestart();
    else scene.hud->OnClickNextLevel();
    // The box may never have been created in this case, so the instance is tested before its
    // component is fetched.
    UnlockLevelBonusBox* box = UnlockLevelBonusBox::instance ? UnlockLevelBonusBox::instance->GetComponent<UnlockLevelBonusBox>() : nullptr;
    const bool offered = box && box->gameObject()->activeSelf();
    EXPECT_EQ(offered, c.offered);
    if (offered && c.choice == Choice::NextThenNoThanks) box->btnNoThank->Press();
    if (offered && c.choice == Choice::NextThenVideo) box->btnUnlock->Press();

    // Stays empty for a plain Next that met the offer: the box is still waiting for the player, so
    // no ad has been asked for.
    std::vector<std::string> placements;
    if (c.choice == Choice::Restart) placements = {"CLICK_RESTART"};
    else if (c.choice == Choice::NextThenVideo) placements = {"CLICK_UNLOCK_LEVEL_BONUS"};
    else if (!offered) placements = {"CLICK_NEXT_LEVEL"};
    else if (c.choice == Choice::NextThenNoThanks) placements = {"CLICK_NEXT_LEVEL"};
    EXPECT_EQ(ads->placements, placements);
    EXPECT_EQ(DataManager::CurrentLevel(), c.position) << "nothing moves while the ad is up";
    EXPECT_EQ(DataManager::levelUnlockAmount(), c.frontierAfterWin);
    EXPECT_FALSE(world.log().Contains(LogLevel::Info, "Show Ads inter")) << "no level change yet";
    // The completion is moved into a local before it runs, so it is not executing out of the
    // member while the code it calls may use that member again.
    if (auto closed = std::move(ads->pendingInterstitial)) closed();
    if (ads->pendingReward) ads->Reward(true);

    EXPECT_EQ(DataManager::CurrentLevel(), c.positionAfter);
    EXPECT_EQ(DataManager::levelUnlockAmount(), c.frontierAfter);
    // Positions are 1-based, so the list size itself is the last valid one.
    const int n = static_cast<int>(c.order.size());
    EXPECT_LE(DataManager::CurrentLevel(), n);
    EXPECT_LE(DataManager::levelUnlockAmount(), n);
    if (c.choice == Choice::NextThenVideo) {
        const LevelBonusSaveData saved = DataManager::GetLevelBonusUnlockSave();
        ASSERT_EQ(saved.levelBonusUnlockedDatas.size(), c.unlocked.size() + 1) << "the unlock is saved";
        // The position is turned into an index: positionAfter 3 reads order[2], which is 1001, the
        // bonus just unlocked.
        EXPECT_EQ(saved.levelBonusUnlockedDatas.back().level, c.order[static_cast<size_t>(c.positionAfter - 1)]);
    }
    // An offer left unanswered changes no level, so that case alone may lack the line.
    EXPECT_TRUE(world.log().Contains(LogLevel::Info, "Show Ads inter") || (offered && c.choice == Choice::Next));
    // Cleared while the scene still exists, so the advertiser is no longer selected when the
    // locals are destroyed.
    scene.ads->selectedAdvertiser = nullptr;
}

// The rows vary three things: whether the next entry is a locked bonus, whether the win is at the
// frontier, and whether the list ends. Winning at 2 with 1001 locked puts the frontier on 4; the
// video pulls it back to 3, while a replay with frontier 6 keeps 6. Id 1000 is a bonus when won,
// so position 5 stays, but normal when it comes next, so 4 leads to 5 without an offer. At
// position 6 the step over the locked 1002 would give 8 and is held at 7.
INSTANTIATE_TEST_SUITE_P(
    UIManager, LevelEndRules,
    ::testing::Values(
        LevelEndCase{"FrontierWinGoesOn", kOrder, 1, 1, {}, Choice::Next, 2, false, 2, 2},
        LevelEndCase{"FrontierWinBeforeALockedBonusOffersIt", kOrder, 2, 2, {}, Choice::Next, 4, true, 2, 4},
        LevelEndCase{"NoThanksPassesOverTheBonus", kOrder, 2, 2, {}, Choice::NextThenNoThanks, 4, true, 4, 4},
        LevelEndCase{"TheVideoPutsTheFrontierBackOntoTheBonus", kOrder, 2, 2, {}, Choice::NextThenVideo, 4, true, 3, 3},
        LevelEndCase{"FrontierWinBeforeAnUnlockedBonusPassesOverIt", kOrder, 2, 2, {1001}, Choice::Next, 3, false, 4, 4},
        LevelEndCase{"ReplayBeforeAnUnlockedBonusKeepsTheFrontier", kOrder, 2, 6, {1001}, Choice::Next, 6, false, 4, 6},
        LevelEndCase{"ReplayThenTheVideoKeepsTheFrontier", kOrder, 2, 6, {}, Choice::NextThenVideo, 6, true, 3, 6},
        LevelEndCase{"ReplayOfANormalLevelKeepsTheFrontier", kOrder, 1, 4, {}, Choice::Next, 4, false, 2, 4},
        LevelEndCase{"UnlockedBonusWonAtTheFrontierMovesItOn", kOrder, 3, 3, {1001}, Choice::Next, 4, false, 4, 4},
        LevelEndCase{"UnlockedBonusWonOffTheFrontierGoesBackToIt", kOrder, 3, 6, {1001}, Choice::Next, 6, false, 6, 6},
        LevelEndCase{"LockedBonusWonReplaysIt", kOrder, 3, 2, {}, Choice::Next, 2, false, 3, 2},
        LevelEndCase{"ExactlyThousandWonCountsAsBonus", kOrder, 5, 5, {}, Choice::Next, 5, false, 5, 5},
        LevelEndCase{"ExactlyThousandNextCountsAsNormal", kOrder, 4, 4, {}, Choice::Next, 5, false, 5, 5},
        LevelEndCase{"LastEntryBonusStopsEveryStepAtTheEnd", kOrder, 6, 6, {}, Choice::NextThenVideo, 7, true, 7, 7},
        LevelEndCase{"LastEntryBonusWonStaysOnIt", kOrder, 7, 7, {1002}, Choice::Next, 7, false, 7, 7},
        LevelEndCase{"LastEntryNormalLoadsItAgain", {1, 2, 3}, 3, 3, {}, Choice::Next, 3, false, 3, 3},
        LevelEndCase{"RestartGoesBackToThePositionPlayed", kOrder, 2, 2, {}, Choice::Restart, 4, false, 2, 4}),
    [](const auto& info) { return std::string(info.param.name); });

// Empties the order behind the scene's back and sets a position far beyond it, then wins and goes
// on. Only bounds are checked, since the refilled list has its own length, unrelated to the three
// entries given here.
TEST(UIManager, AnEmptyPlayOrderIsRefilledAndThePositionsStayInTheList) {
    TestWorld world;
    LevelEndScene scene(world, {1, 2, 3}, 3, 3);
    FirebaseRemoteConfigManager::PlayOrder().clear();
    DataManager::SetCurrentLevel(99);
    Observer::Instance().Notify(ObserverName::WIN);
    scene.hud->OnClickNextLevel();
    const int n = static_cast<int>(FirebaseRemoteConfigManager::PlayOrder().size());
    EXPECT_GT(n, 0);
    EXPECT_GE(DataManager::CurrentLevel(), 1);
    EXPECT_LE(DataManager::CurrentLevel(), n);
    EXPECT_LE(DataManager::levelUnlockAmount(), n);
}

TEST(UIManager, TheWinHidesTheHudButtonsAndShowsThePanelWithTheWinSound) {
    TestWorld world(0.05);
    LevelEndScene scene(world, kOrder, 1, 1);
    Button* hint = GameObject::Create("Hint")->AddComponent<Button>();
    Button* list = GameObject::Create("List")->AddComponent<Button>();
    Button* settings = GameObject::Create("Settings")->AddComponent<Button>();
    GameObject* panel = GameObject::Create("Win");
    // Inactive from the start, so that its later activation can only come from the notices sent
    // below.
    panel->SetActive(false);
    scene.hud->btnHint = hint;
    scene.hud->btnSelectLevel = list;
    scene.hud->btnSetting = settings;
    scene.hud->winPopUp = panel->AddComponent<WinPopUp>();
    // The audio manager with a win clip of its own length and one effect channel.
    GameObject* audio = GameObject::Create("MusicManager");
    auto* effects = GameObject::Create("Effects", audio->transform())->AddComponent<engine::AudioSource>();
    auto* music = audio->AddComponent<MusicManager>();
    music->effectSource = {effects};
    // The length decides the two waits below: the sound must still count after 2.6 s and be gone
    // after 3.0 s in total.
    engine::AudioClip win(2.8f);
    music->winSound = &win;

    Observer::Instance().Notify(ObserverName::WIN);
    EXPECT_FALSE(hint->gameObject()->activeSelf());
    EXPECT_FALSE(list->gameObject()->activeSelf());
    EXPECT_FALSE(settings->gameObject()->activeSelf());
    // WIN hides the buttons at once, but the panel and its sound belong to the separate
    // SHOW_WIN_POPUP notice.
    EXPECT_FALSE(panel->activeSelf()) << "the panel waits for the end of the win sequence";
    EXPECT_EQ(effects->oneShotCount(), 0);
    Observer::Instance().Notify(ObserverName::SHOW_WIN_POPUP);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(world.log().Contains(LogLevel::Info, "SHOW WIN POP UP"));
    EXPECT_EQ(effects->oneShotCount(), 1) << "the win sound on the effect channel";
    world.RunFor(2.6);
    EXPECT_EQ(effects->oneShotCount(), 1) << "as long as the win clip";
    world.RunFor(0.4);
    EXPECT_EQ(effects->oneShotCount(), 0);
}

// Shows the same panel twice, because only the second showing can reveal a missing rewind: the
// first one leaves the scale at 2, which would fail the check below 1.5.
TEST(WinPopUp, EachShowingPlaysItsAnimationsFromTheStart) {
    TestWorld world(0.05);
    GameObject* panel = GameObject::CreateUI("Win");
    panel->SetActive(false);
    GameObject* centre = GameObject::CreateUI("Center", panel->transform());
    auto* pop = centre->AddComponent<engine::DOTweenAnimation>();
    pop->animationType = engine::DOTweenAnimationType::Scale;
    pop->endValueV3 = {2, 2, 2};
    pop->duration = 0.5f;
    // With automatic play off, the tween can only be started by the panel that lists it.
    pop->autoPlay = false;
    auto* win = panel->AddComponent<WinPopUp>();
    win->panelAnimations = {pop};
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE("showing " + std::to_string(showing + 1));
        panel->SetActive(true);
        // One step is 0.05 s of a 0.5 s tween, so the scale has barely left its starting value
        // when it is read.
        world.Step();
        EXPECT_TRUE(pop->tween().IsPlaying());
        EXPECT_LT(centre->transform()->localScale().x, 1.5f) << "from the start";
        world.RunFor(1);
        EXPECT_FLOAT_EQ(centre->transform()->localScale().x, 2) << "played to its end";
        panel->SetActive(false);
    }
}

struct HintCase {
    const char* name;
    bool accepted;
    bool answer;             // the completion, when accepted
    // False for a refused request: nothing is pending, so the button must not stay locked waiting
    // for an answer that will not come.
    bool lockedWhilePending;
    int hints;               // "SHOW_HINT" notices
};

class HintButton : public ::testing::TestWithParam<HintCase> {};

// Follows one press through request, lock and answer. The button has to be usable again whatever
// the outcome, while the hint notice is sent only for a video watched to its reward.
TEST_P(HintButton, IsLockedOnlyWhileTheVideoIsPending) {
    const HintCase& c = GetParam();
    TestWorld world;
    LevelEndScene scene(world, kOrder, 1, 1);
    auto* wrapper = scene.InstallAds();
    wrapper->accept = c.accepted;
    Button* hint = GameObject::Create("Hint")->AddComponent<Button>();
    scene.hud->btnHint = hint;
    int hints = 0;
    // Holds a reference to the local counter, so it has to be removed before this test returns;
    // the Observer it is registered with is shared.
    auto count = Observer::CallBackObserver::From([&hints](const std::any&) { ++hints; });
    Observer::Instance().AddObserver(ObserverName::SHOW_HINT, count);

    scene.hud->OnClickShowHint();
    EXPECT_EQ(wrapper->placements, std::vector<std::string>{"CLICK_SHOW_HINT"});
    EXPECT_EQ(!hint->interactable, c.lockedWhilePending);
    // A refused request leaves no completion to answer.
    if (c.accepted) wrapper->Reward(c.answer);
    EXPECT_TRUE(hint->interactable);
    EXPECT_EQ(hints, c.hints);
    Observer::Instance().RemoveObserver(ObserverName::SHOW_HINT, count);
    scene.ads->selectedAdvertiser = nullptr;
}

INSTANTIATE_TEST_SUITE_P(UIManager, HintButton,
                         ::testing::Values(HintCase{"Refused", false, false, false, 0},
                                           HintCase{"Watched", true, true, true, 1},
                                           HintCase{"ClosedBeforeTheReward", true, false, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Runs 2.5 s, which counts as 2, then 5 s at time scale 0, which add nothing, then 1 s more: 3.5 s
// of game time, counted as 3. The 3 s after the win would bring it to 6 if counting went on.
TEST(UIManager, PlayTimeCountsWholeSecondsOfGameTimeUntilTheWin) {
    TestWorld world(0.05);
    LevelEndScene scene(world, kOrder, 1, 1);
    world.RunFor(2.5);
    EXPECT_EQ(scene.hud->timePlay, 2);
    Time::SetTimeScale(0);
    world.RunFor(5);
    EXPECT_EQ(scene.hud->timePlay, 2) << "a paused game counts nothing";
    // Restored before going on, since the next second must pass in game time.
    Time::SetTimeScale(1);
    world.RunFor(1);
    EXPECT_EQ(scene.hud->timePlay, 3);
    Observer::Instance().Notify(ObserverName::WIN);
    world.RunFor(3);
    EXPECT_EQ(scene.hud->timePlay, 3) << "the count stops at the win";
}

struct RateCase {
    const char* name;
    int position;
    bool alreadyRated;
    bool shown;
};

class RateOffer : public ::testing::TestWithParam<RateCase> {};

// The offer hangs on the ALLOW_SHOW_RATE notice, not on building the scene, so the dialog is
// looked for both before and after it.
TEST_P(RateOffer, ComesOnlyAtAConfiguredPositionOnceTheLevelHasLoaded) {
    const RateCase& c = GetParam();
    TestWorld world;
    LevelEndScene scene(world, kOrder, c.position, c.position);
    GameObject::Create("DialogManager")->AddComponent<Quenby::DialogManager>();
    // Compared with the position in the order, not with the level id: position 3 holds id 1001 and
    // is still a match.
    scene.hud->showRateConfig = {3, 6};
    if (c.alreadyRated) Quenby::RateGameDialog::SetCanShowRate(false);
    EXPECT_FALSE(Quenby::RateGameDialog::instance) << "nothing before the level has loaded";
    Observer::Instance().Notify(ObserverName::ALLOW_SHOW_RATE);
    const bool shown = Quenby::RateGameDialog::instance && Quenby::RateGameDialog::instance->activeSelf();
    EXPECT_EQ(shown, c.shown);
    // The log line separates the two refusals: a player who has already rated produces it, an
    // unlisted position does not.
    EXPECT_EQ(world.log().Contains(LogLevel::Info, "=== CanShowRate: false ==="), c.alreadyRated);
}

INSTANTIATE_TEST_SUITE_P(UIManager, RateOffer,
                         ::testing::Values(RateCase{"ListedPosition", 3, false, true},
                                           RateCase{"OtherListedPosition", 6, false, true},
                                           RateCase{"UnlistedPosition", 4, false, false},
                                           RateCase{"ListedButAlreadyRated", 3, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
