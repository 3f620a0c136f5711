#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Toggle.h"
#include "game/framework/BaseDialog.h"

// The settings screen: sound, music and vibration switches. Each is stored under its own key and
// forwarded at every change to what it governs (the audio manager, the haptics switch).
class SettingsDialog : public Quenby::BaseDialog {
    LUMORA_OBJECT(SettingsDialog, Quenby::BaseDialog)
public:
    static constexpr const char* SOUND_ON = "SOUND_ON";
    static constexpr const char* MUSIC_ON = "MUSIC_ON";
    static constexpr const char* VIBRATION_ON = "VIBRATION_ON";

    static inline engine::Ref<engine::GameObject> instance;

    // 1 is on (the default); any other stored value reads as off. Writes save at once.
    [[nodiscard]] static bool SoundOn();
    static void SetSoundOn(bool value);
    [[nodiscard]] static bool MusicOn();
    static void SetMusicOn(bool value);
    [[nodiscard]] static bool VibrationOn();
    static void SetVibrationOn(bool value);
    // Sets the haptics facility's switch to the stored one; run at every launch.
    static void ApplyStoredVibration();

    engine::Ref<engine::Toggle> soundToggle;
    engine::Ref<engine::Toggle> vibrationToggle;
    engine::Ref<engine::Toggle> musicToggle;
    engine::Ref<engine::GameObject> soundToggleOffGraphic;
    engine::Ref<engine::GameObject> soundToggleOnGraphic;
    engine::Ref<engine::GameObject> vibrationToggleOffGraphic;
    engine::Ref<engine::GameObject> vibrationToggleOnGraphic;
    engine::Ref<engine::GameObject> musicToggleOffGraphic;
    engine::Ref<engine::GameObject> musicToggleOnGraphic;

    // The scene's dialog, made from its template when needed; its active state is the template's.
    static SettingsDialog* Setup();

    void Start() override;
    // Each opening shows the stored switches and applies them again.
    void OnStart() override;
    void SetSoundToggle(bool value);
    void SetMusicToggle(bool value);
    void SetVibrationToggle(bool value);
};
