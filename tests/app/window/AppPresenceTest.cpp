// The window as the phone's system sees the app, through the window's events: minimised or
// hidden, the game loses focus, pauses and stands still with its sound held; restored, it
// resumes, regains focus and runs on; focus lost on its own follows the run-in-background
// switch. On the shipped game the music is held and an app-open ad greets the return.
#include "app/window/AppPresence.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <memory>
#include <string>
#include <vector>

#include "app/window/InputMapper.h"
#include "app/window/SoundOutput.h"
#include "engine/Engine.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/SceneDocuments.h"
#include "engine/input/InputState.h"
#include "engine/media/AudioSource.h"
#include "engine/platform/Application.h"
#include "engine/testing/TestWorld.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/ads/CustomAppOpenAdmob.h"
#include "game/gameplay/LevelManager.h"
#include "game/screens/MusicManager.h"
#include "sdk/ads/MobileAds.h"
#include "tests/support/AppEventProbe.h"
#include "tests/support/ConsentAnswered.h"

using namespace engine;
using Quenby::Ads::AppOpenAdManager;
using lumora::window::AppPresence;
using lumora::window::InputMapper;
using lumora::window::SoundOutput;

namespace {

// Only the type and the window event code are filled in; the braces leave the other fields at
// zero.
SDL_Event Window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}

// What the window reports in one go, then the loop's passes until the next report.
struct Report {
    // These reach the mapper back to back, with no pass between them. {{kFocusLost, kMinimised}}
    // is one report of two events, while {{kMinimised}}, {{kFocusLost}} is two reports with five
    // passes after each.
    std::vector<Uint8> events;
};

struct PresenceCase {
    std::string name;
    // Decides the outcome only when focus is lost on its own; a minimised window stops the world
    // with either value.
    bool runInBackground;
    std::vector<Report> reports;
    // The whole list of callbacks in order, so one that is extra, repeated or swapped fails as
    // surely as a missing one.
    std::vector<std::string> seen;
    // One flag for four checks: frames and time advance, the sound is not paused, and AppPresence
    // reports the game awake.
    bool runsAtTheEnd;
};

void PrintTo(const PresenceCase& c, std::ostream* os) { *os << c.name; }

class WindowPresence : public ::testing::TestWithParam<PresenceCase> {};

// Plays the reports through the mapper, compares what the probe heard, then measures whether
// further passes still move the world.
TEST_P(WindowPresence, TheGameHearsThePhonesOrderAndRunsOnlyWhileAwake) {
    engine::testing::TestWorld world;
    auto* probe = GameObject::Create("Probe")->AddComponent<lumora_test::AppEventProbe>();
    Application::SetRunInBackground(GetParam().runInBackground);
    SoundOutput sound(world.runtime(), SoundOutput::Mode::Silent);
    InputMapper mapper(world.runtime().Module<InputState>());
    // A reference to the mapper's own presence: events go in through the mapper, and the same
    // object then decides whether a pass runs the world.
    AppPresence& presence = mapper.presence();
    // One frame before the first event, so the probe is already live when the reports begin. The
    // expected lists start at "blur", so starting up must add nothing to them.
    world.Step();
    for (const Report& r : GetParam().reports) {
        for (Uint8 e : r.events) EXPECT_TRUE(mapper.Handle(Window(e)));
        // Five passes let a report take effect before the next one arrives, and give a callback
        // that is wrongly repeated the chance to show up in the list.
        for (int pass = 0; pass < 5; ++pass) presence.RunFrame(world.runtime(), &sound);
    }
    EXPECT_EQ(probe->seen, GetParam().seen);

    // Thirty more passes: a sleeping game neither counts frames nor time, an awake one does both.
    const long long frames = world.runtime().frameCount();
    const double time = world.runtime().time();
    for (int pass = 0; pass < 30; ++pass) presence.RunFrame(world.runtime(), &sound);
    // An awake game counts exactly one frame per pass, so 30 passes make 30. A sleeping one must
    // stay at 0, not merely run slower.
    EXPECT_EQ(world.runtime().frameCount() - frames, GetParam().runsAtTheEnd ? 30 : 0);
    EXPECT_EQ(world.runtime().time() > time, GetParam().runsAtTheEnd);
    // Sound follows the world, not the focus: with focus lost and the switch on, the game runs and
    // is heard.
    EXPECT_EQ(sound.paused(), !GetParam().runsAtTheEnd);
    EXPECT_EQ(AppPresence::Awake(), GetParam().runsAtTheEnd);
}

constexpr Uint8 kFocusLost = SDL_WINDOWEVENT_FOCUS_LOST, kFocusGained = SDL_WINDOWEVENT_FOCUS_GAINED,
                kMinimised = SDL_WINDOWEVENT_MINIMIZED, kRestored = SDL_WINDOWEVENT_RESTORED,
                kMaximised = SDL_WINDOWEVENT_MAXIMIZED, kHidden = SDL_WINDOWEVENT_HIDDEN,
                kShown = SDL_WINDOWEVENT_SHOWN;

// The order told to the game is fixed whatever the window reports. A bare minimise still gives
// "blur" before "pause", and a late focus loss adds no second "blur". With minimised, focus
// gained, restored, "resume" still comes ahead of "focus". Maximised and shown count as a return
// just as restored does.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowPresence,
    ::testing::Values(
        PresenceCase{"Minimised", false, {{{kFocusLost, kMinimised}}}, {"blur", "pause"}, false},
        PresenceCase{"MinimisedWithoutAFocusEvent", false, {{{kMinimised}}}, {"blur", "pause"}, false},
        PresenceCase{"FocusReportedAfterTheMinimise", false, {{{kMinimised}}, {{kFocusLost}}}, {"blur", "pause"}, false},
        PresenceCase{"HiddenIsTheBackgroundToo", false, {{{kHidden}}}, {"blur", "pause"}, false},
        PresenceCase{"TheBackgroundStopsTheWorldWhateverTheSwitch", true, {{{kFocusLost, kMinimised}}},
                     {"blur", "pause"}, false},
        PresenceCase{"RestoredResumesThenRegainsFocus", false, {{{kFocusLost, kMinimised}}, {{kRestored, kFocusGained}}},
                     {"blur", "pause", "resume", "focus"}, true},
        PresenceCase{"FocusReportedBeforeTheRestore", false, {{{kMinimised}}, {{kFocusGained}}, {{kRestored}}},
                     {"blur", "pause", "resume", "focus"}, true},
        PresenceCase{"BackFromTheTaskbarMaximised", false, {{{kMinimised}}, {{kMaximised, kFocusGained}}},
                     {"blur", "pause", "resume", "focus"}, true},
        PresenceCase{"ShownAgain", false, {{{kHidden}}, {{kShown, kFocusGained}}}, {"blur", "pause", "resume", "focus"},
                     true},
        PresenceCase{"FocusLostAloneStopsTheWorldWithTheSwitchOff", false, {{{kFocusLost}}}, {"blur"}, false},
        PresenceCase{"FocusLostAloneRunsOnWithTheSwitchOn", true, {{{kFocusLost}}}, {"blur"}, true},
        PresenceCase{"FocusBack", false, {{{kFocusLost}}, {{kFocusGained}}}, {"blur", "focus"}, true}),
    [](const auto& info) { return info.param.name; });

// The shipped game with its sound on the dummy audio driver, played in the window's loop.
class ShippedPresence : public ::testing::Test {
protected:
    // The order matters: the driver hint comes before the sound device is opened, the content
    // folder before the scene documents are installed, and the consent answer before the startup
    // hooks and the first scene. A failed ASSERT here keeps the test body from running.
    void SetUp() override {
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        ContentFolder::Set(std::string(LUMORA_SOURCE_DIR) + "/content");
        ASSERT_TRUE(SceneDocuments::Install());
        sound = std::make_unique<SoundOutput>(world.runtime(), SoundOutput::Mode::Device);
        ASSERT_TRUE(sound->audible()) << SDL_GetError();
        lumora_test::AnswerConsent();
        StartupHooks::RunBeforeSceneLoad();
        SceneManager::LoadFirstScene();
    }
    // The sound output was built on the world's runtime, so it goes first, while the world is
    // still alive.
    void TearDown() override {
        sound.reset();
        ContentFolder::Set({});
    }
    // Inside the fixture this name hides the Report struct above. The events only reach the
    // mapper; they take effect in the passes that follow.
    void Report(std::initializer_list<Uint8> events) {
        for (Uint8 e : events) mapper.Handle(Window(e));
    }
    // Goes through the presence rather than stepping the world directly, since a direct step would
    // tick the world even while the app is in the background.
    void Passes(int n) {
        for (int i = 0; i < n; ++i) mapper.presence().RunFrame(world.runtime(), sound.get());
    }
    // Passes of the loop until the predicate holds; false after `limit` passes.
    template <class P>
    bool PassUntil(P done, int limit) {
        // The predicate is tested before each pass and once more after the last: a limit of 400
        // means up to 401 tests, and none of the passes is spent if it already holds.
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Passes(1);
        }
        return done();
    }

    // Declared first because the mapper takes its input state from it; members are destroyed in
    // reverse, so the world outlives both the mapper and the sound.
    engine::testing::TestWorld world{0.05};
    std::unique_ptr<SoundOutput> sound;
    InputMapper mapper{world.runtime().Module<InputState>()};
};

// Brings the game to a settled state with music playing and an ad ready, sends it away, checks
// that nothing moves, then brings it back and counts the ads shown.
TEST_F(ShippedPresence, MinimisedTheGameStandsStillWithItsMusicHeldAndComesBackToAnAppOpenAd) {
    ASSERT_TRUE(PassUntil([] { return !LevelManager::itemFinds.empty(); }, 400));
    ASSERT_TRUE(AppOpenAdManager::IsExist());
    auto* appOpen = dynamic_cast<Quenby::Ads::CustomAppOpenAdmob*>(AppOpenAdManager::Instance()->GetAppOpenAdvertiser());
    ASSERT_NE(appOpen, nullptr);
    // An ad must be loaded, and none still on screen, or the return would have nothing new to
    // show.
    ASSERT_TRUE(PassUntil([appOpen] { return appOpen->ad != nullptr && !appOpen->isShowingAd; }, 400));
    ASSERT_TRUE(PassUntil([] { return !AppOpenAdManager::Instance()->ResumeFromAds; }, 400));
    MusicManager* music = MusicManager::Instance();
    ASSERT_TRUE(music && music->musicSource);
    ASSERT_TRUE(PassUntil([music] { return music->musicSource->isClipPlaying(); }, 100));
    // Gives the sound output passes to take up the source before its channel is read.
    Passes(2);
    ASSERT_GT(sound->ChannelVolume(*music->musicSource), 0);
    // With -1 SDL_mixer returns how many channels are paused. Starting from 0 is what lets the
    // count of at least 1 below be put down to the minimise.
    ASSERT_EQ(Mix_Paused(-1), 0);

    Report({SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED});
    // The pause takes effect in these passes; the baselines are read only afterwards, so a last
    // frame cannot upset the exact comparisons.
    Passes(2);
    const double gameTime = Time::timeAsDouble();
    const long long frames = Time::frameCount();
    const int shows = sdk::MobileAds::Current().showsStarted();
    Passes(200);
    // Exact equality is right for a double here, because a clock that is not advanced keeps the
    // very same value.
    EXPECT_EQ(Time::timeAsDouble(), gameTime) << "the world ticked on in the background";
    EXPECT_EQ(Time::frameCount(), frames);
    EXPECT_TRUE(Application::isPaused());
    EXPECT_GE(Mix_Paused(-1), 1) << "the music plays on in the background";
    // The source still counts as playing while its channel is paused, so the music can go on after
    // the return without being started again.
    EXPECT_TRUE(music->musicSource->isClipPlaying()) << "held, not stopped";

    Report({SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED});
    Passes(40);
    EXPECT_GT(Time::timeAsDouble(), gameTime);
    EXPECT_FALSE(Application::isPaused());
    EXPECT_TRUE(Application::isFocused());
    EXPECT_EQ(Mix_Paused(-1), 0);
    EXPECT_GT(sound->ChannelVolume(*music->musicSource), 0);
    // Exactly one more show: a second ad on the same return fails just as none would.
    EXPECT_EQ(sdk::MobileAds::Current().showsStarted(), shows + 1) << "no app-open ad on the return";
}

}  // namespace
