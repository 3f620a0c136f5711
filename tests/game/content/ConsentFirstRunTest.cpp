// The consent question of a fresh install, through the shipped loading scene as the runner
// boots it: the ad start-up opens it over a paused game, a tap answers it, the answer reaches
// the ad SDKs, and a later run with the same data folder asks nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include "engine/Engine.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/SceneDocuments.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/testing/TestInput.h"
#include "engine/testing/TestWorld.h"
#include "engine/time/Time.h"
#include "engine/ui/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/Advertisements.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/ads/CustomAppOpenAdmob.h"
#include "game/bot/PlayerBot.h"
#include "game/gameplay/LevelManager.h"
#include "game/services/ConsentDialog.h"
#include "sdk/ads/AdMediation.h"
#include "sdk/ads/MobileAds.h"
#include "tests/support/ScreenPoint.h"

using namespace engine;
using Quenby::Ads::Advertisements;
using Quenby::Ads::AppOpenAdManager;
using sdk::UserConsent;

namespace {

using lumora_test::ScreenCentre;

// Launches the shipped game on temporary data folders and follows the consent answer from a tap to
// the ad SDKs and to the next launch. Launch builds a world, points the game at a folder and
// starts the first scene; the tests then wait for the ad facade, which brings up the dialog on a
// fresh folder. The dialog is reached through the static ConsentDialog::instance, which is empty
// while none has been made, so it is tested before it is used. Folders outlive their launches,
// which lets a second one find the saved answer.
bool DialogOpen() { return ConsentDialog::instance && ConsentDialog::instance->activeInHierarchy(); }

// The instance is the dialog's game object, so the component has to be fetched from it. Gives null
// when no dialog exists, which callers assert on before they use the buttons.
ConsentDialog* Dialog() { return ConsentDialog::instance ? ConsentDialog::instance->GetComponent<ConsentDialog>() : nullptr; }

// A data folder of its own, so that a second world can start where the first one stopped.
class TempFolder {
public:
    TempFolder() {
        // mkdtemp needs a writable buffer that ends in six X characters and overwrites them with a
        // unique suffix, so tmpl holds the real name afterwards. On failure path stays empty, and
        // the tests assert on that first.
        std::string tmpl = (std::filesystem::temp_directory_path() / "lumora-consent-XXXXXX").string();
        if (mkdtemp(tmpl.data())) path = tmpl;
    }
    ~TempFolder() {
        // The error_code overload reports failures without throwing, which matters in a
        // destructor. An empty path means that no folder was made and nothing is removed.
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

// One launch of the shipped game on a data folder, fresh prefs unless the folder holds some.
class Launch {
public:
    // The members are built before this body runs, so the folders are set with the new world
    // already in place. The order matters: data folder, content and scene documents have to be
    // ready before the hooks and the first scene read them.
    explicit Launch(const std::filesystem::path& folder) {
        DataFolder::Set(folder);
        ContentFolder::Set(std::string(LUMORA_SOURCE_DIR) + "/content");
        // Kept in a field because gtest's ASSERT macros return from the function and cannot be
        // used in a constructor; the tests assert on it instead.
        installed = SceneDocuments::Install();
        StartupHooks::RunBeforeSceneLoad();
        SceneManager::LoadFirstScene();
    }
    ~Launch() {
        // A launch that ends with the question still open leaves the time scale at 0, which would
        // freeze whatever runs next.
        Time::SetTimeScale(1);
        ContentFolder::Set({});
    }
    // The ad facade has run its start-up.
    bool AdsStarted(double limit = 10) {
        // IsExist is asked first, so that Instance is called only once a facade is there and
        // polling does not bring one about.
        return world.RunUntil([] { return Advertisements::IsExist() && Advertisements::Instance()->initialized; }, limit);
    }

    // Declared before input, which is built from it.
    engine::testing::TestWorld world{0.05};
    engine::testing::TestInput input{world};
    bool installed = false;
};

struct AnswerCase {
    const char* name;
    bool yes;
    UserConsent seen;
    // gtest finds this by argument lookup and prints the case name in its messages instead of the
    // raw bytes of the struct.
    friend void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }
};

class ConsentFirstRun : public ::testing::TestWithParam<AnswerCase> {
protected:
    // A fixture member, so it is removed after the test body and the Launch inside it are gone.
    TempFolder folder;
};

TEST_P(ConsentFirstRun, TheDialogPausesTheGameUntilATapAnswersItAndTheAdSdksTakeTheAnswer) {
    ASSERT_FALSE(folder.path.empty());
    Launch run(folder.path);
    ASSERT_TRUE(run.installed);
    ASSERT_TRUE(run.AdsStarted());
    ASSERT_TRUE(DialogOpen()) << "a fresh install is asked at ad start-up";
    auto* ads = Advertisements::Instance();
    EXPECT_TRUE(ads->selectedAdvertiser) << "the ad wrapper starts without waiting for the answer";
    EXPECT_EQ(sdk::AdMediation::Current().hasUserConsent(), UserConsent::Unknown);

    // Unanswered, the game stands still however long the player looks at the question.
    run.world.RunFor(0.6);
    // Exact equality is right for this double: with a time scale of 0 the 5 s of world steps add
    // nothing at all to the game time.
    const double gameTime = Time::timeAsDouble();
    run.world.RunFor(5);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(Time::timeAsDouble(), gameTime);
    ASSERT_TRUE(DialogOpen());
    ASSERT_TRUE(AppOpenAdManager::IsExist());
    EXPECT_TRUE(AppOpenAdManager::Instance()->ResumeFromAds) << "no app-open ad over the question";
    // -1 stands for no answer yet; after the tap it becomes 1 for yes or 0 for no.
    EXPECT_EQ(ConsentDialog::AcceptConsent(), -1);

    // Leaving the app and coming back, with an app-open ad loaded, brings no ad over the question.
    auto* appOpen = dynamic_cast<Quenby::Ads::CustomAppOpenAdmob*>(AppOpenAdManager::Instance()->GetAppOpenAdvertiser());
    // The cast gives null if another kind of advertiser is in use, and the wait below needs the
    // concrete class to see its loaded ad.
    ASSERT_NE(appOpen, nullptr);
    // Without a loaded ad the check after the resume would pass simply because there was nothing
    // to show. Loading goes on although game time stands still.
    ASSERT_TRUE(run.world.RunUntil([appOpen] { return appOpen->ad != nullptr; }, 10));
    // Compared with the count after the resume, so shows from before this point do not matter.
    const int appOpenShows = sdk::MobileAds::Current().showsStarted();
    // One frame in the paused state and three after the resume give the app-open logic time to
    // react to the return.
    Application::SetPaused(true);
    run.world.Step();
    Application::SetPaused(false);
    run.world.StepFrames(3);
    EXPECT_EQ(sdk::MobileAds::Current().showsStarted(), appOpenShows);
    ASSERT_TRUE(DialogOpen());

    ConsentDialog* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    // A tap at the button's place on the screen, not a direct call, so the dialog must really be
    // able to receive input.
    run.input.Tap(ScreenCentre(GetParam().yes ? *dialog->buttonYes : *dialog->buttonNo));
    run.world.StepFrames(2);

    EXPECT_FALSE(DialogOpen());
    EXPECT_EQ(ConsentDialog::AcceptConsent(), GetParam().yes ? 1 : 0);
    // Set to 1 for yes and for no alike: it records that the question was answered, while
    // AcceptConsent holds which answer it was.
    EXPECT_EQ(PlayerPrefs::GetInt(ConsentDialog::CAN_SHOW_CONSENT), 1);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // The flag held back app-open ads during the question and must be released, or a later return
    // to the app would show none.
    EXPECT_FALSE(AppOpenAdManager::Instance()->ResumeFromAds);
    // Was Unknown before the tap, so the value can only have come from this answer. Both SDKs are
    // checked because each keeps its own copy.
    EXPECT_EQ(sdk::AdMediation::Current().hasUserConsent(), GetParam().seen);
    EXPECT_EQ(sdk::MobileAds::Current().hasUserConsent(), GetParam().seen);

    // The game goes on: the first level comes in.
    EXPECT_TRUE(run.world.RunUntil([] { return !LevelManager::itemFinds.empty(); }, 15));
}

// Both answers run through the same test; the struct's name becomes the suffix of the test name.
INSTANTIATE_TEST_SUITE_P(Shipped, ConsentFirstRun,
                         ::testing::Values(AnswerCase{"Yes", true, UserConsent::Granted},
                                           AnswerCase{"No", false, UserConsent::Denied}),
                         [](const auto& info) { return std::string(info.param.name); });

class ConsentLaterRun : public ::testing::TestWithParam<AnswerCase> {
protected:
    // Shared by both launches of the test, so the second one starts on what the first one stored.
    TempFolder folder;
};

TEST_P(ConsentLaterRun, ASecondLaunchAsksNothingAndHandsTheStoredAnswerToTheAdSdksAtStart) {
    ASSERT_FALSE(folder.path.empty());
    {
        // The inner block destroys the first launch, world included, before the second is built;
        // just the folder carries over.
        Launch first(folder.path);
        ASSERT_TRUE(first.AdsStarted());
        first.world.RunFor(0.6);
        ConsentDialog* dialog = Dialog();
        ASSERT_TRUE(DialogOpen() && dialog);
        first.input.Tap(ScreenCentre(GetParam().yes ? *dialog->buttonYes : *dialog->buttonNo));
        first.world.StepFrames(2);
        ASSERT_FALSE(DialogOpen());
        // No explicit save here: the answer is on disk from the tap itself.
    }
    Launch second(folder.path);
    // Read before the ad start-up has run. With Unknown here, the value found after AdsStarted
    // must come from the stored answer.
    EXPECT_EQ(sdk::AdMediation::Current().hasUserConsent(), UserConsent::Unknown) << "a new world's SDK starts blank";
    ASSERT_TRUE(second.AdsStarted());
    EXPECT_FALSE(DialogOpen());
    // Stronger than a closed dialog: the handle is empty, so none was created and hidden.
    EXPECT_FALSE(ConsentDialog::instance) << "no dialog is made on a later run";
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(sdk::AdMediation::Current().hasUserConsent(), GetParam().seen);
    EXPECT_EQ(sdk::MobileAds::Current().hasUserConsent(), GetParam().seen);
    EXPECT_TRUE(second.world.RunUntil([] { return !LevelManager::itemFinds.empty(); }, 15));
}

INSTANTIATE_TEST_SUITE_P(Shipped, ConsentLaterRun,
                         ::testing::Values(AnswerCase{"Yes", true, UserConsent::Granted},
                                           AnswerCase{"No", false, UserConsent::Denied}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ConsentBotRun, OnAFreshDataFolderTheBotAgreesWithATapAndWinsTheLevel) {
    TempFolder folder;
    ASSERT_FALSE(folder.path.empty());
    Launch run(folder.path);
    ASSERT_TRUE(run.installed);
    PlayerBot::Options options;
    options.maxSeconds = 240;
    // The callback takes the bot's messages and drops them.
    PlayerBot bot(options, [](const std::string&) {});
    bot.Begin();
    bool asked = false;
    // BeforeFrame lets the bot act and returns false when its run is over, by a win or otherwise,
    // so won() is checked after the loop.
    while (bot.BeforeFrame()) {
        run.world.Step();
        // Sticky, because the dialog is closed again long before the loop ends.
        asked = asked || DialogOpen();
    }
    EXPECT_TRUE(asked) << "the bot's run began with the question";
    EXPECT_TRUE(bot.won());
    EXPECT_EQ(ConsentDialog::AcceptConsent(), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(ConsentDialog::CAN_SHOW_CONSENT), 1);
    EXPECT_EQ(sdk::AdMediation::Current().hasUserConsent(), UserConsent::Granted);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
