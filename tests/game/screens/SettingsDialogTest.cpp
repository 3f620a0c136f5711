/*
 * Follows the sound, music and vibration switches between the dialog's toggles, the stored
 * preferences and the systems they control. SettingsFixture supplies the content folder and an
 * audio manager, and its Open sets up, shows and steps the dialog so that stored values are
 * applied. Restarts are played as two TestWorlds, one after the other, over one data folder, so
 * whatever the second world knows of the first came from storage.
 */
#include "game/screens/SettingsDialog.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <system_error>

#include "engine/content/ContentFolder.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StartupHooks.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/testing/TestWorld.h"
#include "game/screens/MusicManager.h"
#include "tests/support/ShippedScene.h"

using engine::PlayerPrefs;
using engine::testing::TestWorld;

namespace {

// The shipped dialog over an audio manager whose background music plays.
class SettingsFixture {
public:
    // Keeps a reference to the world, so the world has to be declared before the fixture and
    // outlive it.
    explicit SettingsFixture(TestWorld& w) : world(w) {
        engine::ContentFolder::Set(std::string(LUMORA_SOURCE_DIR) + "/content");
        engine::GameObject* root = engine::GameObject::Create("MusicManager");
        music = engine::GameObject::Create("Music", root->transform())->AddComponent<engine::AudioSource>();
        music->loop = true;
        // The source does not start by itself, which leaves playback to the manager.
        music->playOnAwake = false;
        manager = root->AddComponent<MusicManager>();
        manager->musicSource = music;
        manager->BGMusic = bg.get();
    }
    ~SettingsFixture() { engine::ContentFolder::Set({}); }

    // Returns null if Setup finds no dialog; tests assert on that before touching the toggles.
    // Stored values have to be written before this call, because opening reads them.
    SettingsDialog* Open() {
        SettingsDialog* dialog = SettingsDialog::Setup();
        if (!dialog) return nullptr;
        dialog->Show();
        world.Step();  // its first frame wires the toggles
        return dialog;
    }

    TestWorld& world;
    std::unique_ptr<engine::AudioClip> bg = std::make_unique<engine::AudioClip>(30.0f);
    engine::AudioSource* music = nullptr;
    MusicManager* manager = nullptr;
};

TEST(SettingsDialog, AFreshInstallOpensWithEverySwitchOnAndStoresBothForms) {
    TestWorld world;
    SettingsFixture fx(world);
    SettingsDialog* dialog = SettingsDialog::Setup();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->gameObject()->activeSelf()) << "the template is saved hidden";
    dialog = fx.Open();
    for (engine::Toggle* t : {dialog->soundToggle.Get(), dialog->musicToggle.Get(), dialog->vibrationToggle.Get()})
        EXPECT_TRUE(t->isOn());
    EXPECT_TRUE(dialog->soundToggleOnGraphic->activeSelf());
    EXPECT_FALSE(dialog->soundToggleOffGraphic->activeSelf());
    // The default of -1 is neither on nor off, so a key that was never written fails the check
    // instead of passing as a 0.
    EXPECT_EQ(PlayerPrefs::GetInt("SOUND_ON", -1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("MUSIC_ON", -1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("VIBRATION_ON", -1), 1);
    // The second form runs the other way round: soundTurn and musicTurn hold 0 while the switch is
    // on, whereas SOUND_ON and MUSIC_ON hold 1.
    EXPECT_EQ(PlayerPrefs::GetInt("soundTurn", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("musicTurn", -1), 0);
}

struct SwitchCase {
    const char* name;
    const char* key;
    int stored;
    bool readsOn;
};

class StoredSwitch : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(StoredSwitch, OnlyOneReadsAsOnAndOpeningAppliesIt) {
    const SwitchCase& c = GetParam();
    TestWorld world;
    SettingsFixture fx(world);
    PlayerPrefs::SetInt(c.key, c.stored);
    SettingsDialog* dialog = fx.Open();
    ASSERT_NE(dialog, nullptr);
    // The key is turned into a std::string because comparing two const char pointers with == would
    // compare addresses, not text.
    const std::string key = c.key;
    // Any key other than the two named ones falls through to the vibration toggle, so a new kind
    // of case needs its own branch here.
    engine::Toggle* toggle = key == "SOUND_ON" ? dialog->soundToggle.Get()
                             : key == "MUSIC_ON" ? dialog->musicToggle.Get()
                                                 : dialog->vibrationToggle.Get();
    EXPECT_EQ(toggle->isOn(), c.readsOn);
    // Opening also tidies the stored number: a 2 reads as off and is replaced by 0.
    EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), c.readsOn ? 1 : 0) << "opening writes the read value back";
    if (key == "MUSIC_ON") {
        // Mute is the opposite of the switch, so a stored 0 must leave the source muted.
        EXPECT_EQ(fx.music->mute, !c.readsOn);
        EXPECT_EQ(MusicManager::musicTurn(), c.readsOn);
    }
    if (key == "SOUND_ON") {
        EXPECT_EQ(MusicManager::soundTurn(), c.readsOn);
    }
    if (key == "VIBRATION_ON") {
        EXPECT_EQ(engine::Application::hapticsEnabled(), c.readsOn);
    }
}

// The stored 2 is the telling case: a test for "not zero" would read it as on, while only an exact
// 1 may.
INSTANTIATE_TEST_SUITE_P(SettingsDialog, StoredSwitch,
                         ::testing::Values(SwitchCase{"MusicTwoIsOff", "MUSIC_ON", 2, false},
                                           SwitchCase{"MusicZeroIsOff", "MUSIC_ON", 0, false},
                                           SwitchCase{"SoundOneIsOn", "SOUND_ON", 1, true},
                                           SwitchCase{"SoundZeroIsOff", "SOUND_ON", 0, false},
                                           SwitchCase{"VibrationZeroIsOff", "VIBRATION_ON", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A data folder that two runs share, one world after the other; removed afterwards.
class SharedDataFolder {
public:
    SharedDataFolder() {
        // The six X characters are a pattern that mkdtemp overwrites in place, which is why it
        // gets the string's own writable buffer. If it fails, path stays empty and the tests stop
        // at their first assertion.
        std::string tmpl = (std::filesystem::temp_directory_path() / "lumora-settings-XXXXXX").string();
        if (mkdtemp(tmpl.data())) path = tmpl;
    }
    ~SharedDataFolder() {
        // The error_code overload reports a failed removal without throwing, which matters inside
        // a destructor.
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

TEST(SettingsDialog, SwitchesTappedOffAreReadBackAfterARestart) {
    // Declared outside both blocks, so the folder is removed only after the second world is gone.
    SharedDataFolder shared;
    ASSERT_FALSE(shared.path.empty());
    const std::filesystem::path& folder = shared.path;
    {
        TestWorld world;
        // Set before the dialog opens, so that the preferences of this run land in the shared
        // folder.
        engine::DataFolder::Set(folder);
        SettingsFixture fx(world);
        SettingsDialog* dialog = fx.Open();
        ASSERT_NE(dialog, nullptr);
        // The music has to be playing before the switch goes off; otherwise the check that it is
        // muted but still running would mean nothing.
        fx.manager->PlayBGMusic();
        dialog->soundToggle->SetIsOn(false);
        dialog->musicToggle->SetIsOn(false);
        EXPECT_TRUE(dialog->soundToggleOffGraphic->activeSelf());
        EXPECT_TRUE(fx.music->mute);
        EXPECT_TRUE(fx.music->isPlaying()) << "muted, not stopped";
    }
    {
        TestWorld world;
        engine::DataFolder::Set(folder);
        // These are asked before any dialog or audio manager exists in the second world, so the
        // answers can only come from what was stored.
        EXPECT_FALSE(SettingsDialog::SoundOn());
        EXPECT_FALSE(SettingsDialog::MusicOn());
        // Vibration was never tapped, so it must still be on: switching the other two off may not
        // disturb it.
        EXPECT_TRUE(SettingsDialog::VibrationOn());
        EXPECT_FALSE(MusicManager::soundTurn());
        EXPECT_FALSE(MusicManager::musicTurn());
        SettingsFixture fx(world);
        SettingsDialog* dialog = fx.Open();
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(dialog->soundToggle->isOn());
        EXPECT_FALSE(dialog->musicToggle->isOn());
        EXPECT_TRUE(dialog->vibrationToggle->isOn());
        EXPECT_TRUE(dialog->musicToggleOffGraphic->activeSelf());
    }
}

struct HapticsCase {
    const char* name;
    bool tapOff;  // the player switched vibration off in the first run
    bool hapticsAtLaunch;
};

class HapticsAtLaunch : public ::testing::TestWithParam<HapticsCase> {};

// The second run is a launch of the shipped scenes over the first run's data folder; the
// settings dialog is never opened in it.
TEST_P(HapticsAtLaunch, TheStoredVibrationSwitchGovernsHapticsFromTheNextLaunchOn) {
    const HapticsCase& c = GetParam();
    SharedDataFolder shared;
    ASSERT_FALSE(shared.path.empty());
    const std::filesystem::path& folder = shared.path;
    {
        TestWorld world;
        engine::DataFolder::Set(folder);
        SettingsFixture fx(world);
        SettingsDialog* dialog = fx.Open();
        ASSERT_NE(dialog, nullptr);
        if (c.tapOff) dialog->vibrationToggle->SetIsOn(false);
        // The switch acts at once in the first run, without waiting for a restart.
        EXPECT_EQ(engine::Application::hapticsEnabled(), !c.tapOff);
    }
    {
        TestWorld world;
        engine::DataFolder::Set(folder);
        lumora_test::ShippedScene shipped(world);
        // Haptics are on before the launch steps run, so a false at the end must have been caused
        // by them.
        EXPECT_TRUE(engine::Application::hapticsEnabled()) << "a new world starts with the facility's default";
        // The hooks run before the first scene is loaded, in the order a launch uses, and the
        // world then runs for a second before the result is read.
        engine::StartupHooks::RunBeforeSceneLoad();
        engine::SceneManager::LoadFirstScene();
        world.RunFor(1);
        EXPECT_EQ(engine::Application::hapticsEnabled(), c.hapticsAtLaunch);
        EXPECT_FALSE(SettingsDialog::instance) << "applied without the dialog";
    }
}

// Only SwitchedOff can show that the stored value is applied, since haptics start out on. LeftOn
// guards the other side: a launch must not turn them off without cause.
INSTANTIATE_TEST_SUITE_P(SettingsDialog, HapticsAtLaunch,
                         ::testing::Values(HapticsCase{"SwitchedOff", true, false}, HapticsCase{"LeftOn", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// No fixture is used, so there is no MusicManager in the world. The preference must be saved all
// the same, with a warning in place of the muting.
TEST(SettingsDialog, TheMusicSwitchWithoutAnAudioManagerIsStoredAndWarns) {
    TestWorld world;
    engine::ContentFolder::Set(std::string(LUMORA_SOURCE_DIR) + "/content");
    SettingsDialog* dialog = SettingsDialog::Setup();
    ASSERT_NE(dialog, nullptr);
    dialog->SetMusicToggle(false);
    EXPECT_FALSE(SettingsDialog::MusicOn());
    EXPECT_FALSE(MusicManager::musicTurn());
    EXPECT_TRUE(world.log().Contains(engine::LogLevel::Warning, "no audio manager"));
    // The fixture's destructor normally clears the folder; without a fixture it is done by hand.
    engine::ContentFolder::Set({});
}

}  // namespace
