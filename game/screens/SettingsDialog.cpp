/*
 * Keeps three on/off switches in PlayerPrefs and passes them on to the audio manager and the
 * haptics setting. Each toggle change runs one setter that stores the value, swaps the on and off
 * graphics, then applies it. Opening the dialog runs the same setters with the stored values, so
 * display, storage and effect are brought into line by one path. Vibration is also applied from a
 * startup hook, without needing a dialog object.
 */
#include "game/screens/SettingsDialog.h"

#include "engine/core/Reflection.h"
#include "engine/core/StartupHooks.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/framework/DialogTemplate.h"
#include "game/framework/PathPrefabs.h"
#include "game/screens/MusicManager.h"

using engine::PlayerPrefs;

namespace {
// The haptics facility follows the stored switch from the launch on, not only once the dialog
// has been opened.
[[maybe_unused]] const bool registeredStartupHook =
    engine::StartupHooks::AddBeforeSceneLoad(&SettingsDialog::ApplyStoredVibration);
}  // namespace

LUMORA_DEFINE_TYPE(SettingsDialog, "SettingsDialog") {
    t.Field("soundToggle", &SettingsDialog::soundToggle);
    t.Field("vibrationToggle", &SettingsDialog::vibrationToggle);
    t.Field("musicToggle", &SettingsDialog::musicToggle);
    t.Field("soundToggleOffGraphic", &SettingsDialog::soundToggleOffGraphic);
    t.Field("soundToggleOnGraphic", &SettingsDialog::soundToggleOnGraphic);
    t.Field("vibrationToggleOffGraphic", &SettingsDialog::vibrationToggleOffGraphic);
    t.Field("vibrationToggleOnGraphic", &SettingsDialog::vibrationToggleOnGraphic);
    t.Field("musicToggleOffGraphic", &SettingsDialog::musicToggleOffGraphic);
    t.Field("musicToggleOnGraphic", &SettingsDialog::musicToggleOnGraphic);
}

namespace {
// A key that was never written reads as 1, so a new player starts with the switch on.
bool ReadSwitch(const char* key) { return PlayerPrefs::GetInt(key, 1) == 1; }
void WriteSwitch(const char* key, bool value) {
    PlayerPrefs::SetInt(key, value ? 1 : 0);
    PlayerPrefs::Save();
}
// The two graphics are opposites, so exactly one is active when both are set; either may be
// missing.
void ShowPair(const engine::Ref<engine::GameObject>& off, const engine::Ref<engine::GameObject>& on, bool value) {
    if (off) off->SetActive(!value);
    if (on) on->SetActive(value);
}
}  // namespace

bool SettingsDialog::SoundOn() { return ReadSwitch(SOUND_ON); }
void SettingsDialog::SetSoundOn(bool value) { WriteSwitch(SOUND_ON, value); }
bool SettingsDialog::MusicOn() { return ReadSwitch(MUSIC_ON); }
void SettingsDialog::SetMusicOn(bool value) { WriteSwitch(MUSIC_ON, value); }
bool SettingsDialog::VibrationOn() { return ReadSwitch(VIBRATION_ON); }
void SettingsDialog::SetVibrationOn(bool value) { WriteSwitch(VIBRATION_ON, value); }

SettingsDialog* SettingsDialog::Setup() {
    return DialogTemplate::Setup<SettingsDialog>(instance, PathPrefabs::SETTING_DIALOG);
}

// Listeners are attached here, while OnStart sets the toggles' state. The handlers are the same
// setters that OnStart calls directly.
void SettingsDialog::Start() {
    BaseDialog::Start();
    if (soundToggle) soundToggle->onValueChanged.AddListener(this, &SettingsDialog::SetSoundToggle);
    if (vibrationToggle) vibrationToggle->onValueChanged.AddListener(this, &SettingsDialog::SetVibrationToggle);
    if (musicToggle) musicToggle->onValueChanged.AddListener(this, &SettingsDialog::SetMusicToggle);
}

void SettingsDialog::OnStart() {
    BaseDialog::OnStart();
    if (musicToggle) musicToggle->SetIsOn(MusicOn());
    if (soundToggle) soundToggle->SetIsOn(SoundOn());
    if (vibrationToggle) vibrationToggle->SetIsOn(VibrationOn());
    // Called explicitly so that graphics and settings are applied even if setting a toggle above
    // raised no change event. If one was raised, the repeat stores and applies the same value
    // again.
    SetSoundToggle(SoundOn());
    SetVibrationToggle(VibrationOn());
    SetMusicToggle(MusicOn());
}

void SettingsDialog::SetSoundToggle(bool value) {
    SetSoundOn(value);
    // Reads the switch back from storage, so the graphic shows what was actually stored.
    ShowPair(soundToggleOffGraphic, soundToggleOnGraphic, SoundOn());
    MusicManager::SetSoundTurn(value);
}

void SettingsDialog::SetMusicToggle(bool value) {
    SetMusicOn(value);
    ShowPair(musicToggleOffGraphic, musicToggleOnGraphic, MusicOn());
    MusicManager::SetMusicTurn(value);
    // The volume change needs a live manager, unlike the static call before it. Without one the
    // choice is still stored and only a warning is logged.
    if (auto* music = MusicManager::Instance()) music->TurnMusicVolune(value);
    else engine::Log::Warning("Music switch stored; there is no audio manager to apply it to", this);
}

// Static because the startup hook calls it before a scene, and so before any dialog, is loaded. It
// only reads the stored switch and writes nothing back.
void SettingsDialog::ApplyStoredVibration() { engine::Application::SetHapticsEnabled(VibrationOn()); }

void SettingsDialog::SetVibrationToggle(bool value) {
    SetVibrationOn(value);
    ShowPair(vibrationToggleOffGraphic, vibrationToggleOnGraphic, VibrationOn());
    engine::Application::SetHapticsEnabled(value);
}
