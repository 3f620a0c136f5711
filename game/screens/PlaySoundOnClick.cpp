/*
 * Plays one clip for clicks on a button and, when enabled, for changes of a toggle on the same
 * object. Awake adds the listeners; both lead to PlaySound, which hands the clip to the audio
 * manager's Sound channel.
 */
#include "game/screens/PlaySoundOnClick.h"

#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/screens/MusicManager.h"

LUMORA_DEFINE_TYPE(PlaySoundOnClick, "PlaySoundOnClick") {
    t.Field("sound", &PlaySoundOnClick::sound);
    t.Field("isEnableSoundToggle", &PlaySoundOnClick::isEnableSoundToggle);
    t.Method("PlaySound", &PlaySoundOnClick::PlaySound);
}

void PlaySoundOnClick::Awake() {
    if (auto* button = GetComponent<engine::Button>()) button->onClick.AddListener(this, &PlaySoundOnClick::PlaySound);
    // The flag governs the toggle alone; the button's listener is already added.
    if (!isEnableSoundToggle) return;
    if (auto* toggle = GetComponent<engine::Toggle>())
        toggle->onValueChanged.AddListener(this, &PlaySoundOnClick::PlaySoundOnValueChanged);
}

void PlaySoundOnClick::PlaySound() {
    if (MusicManager* manager = MusicManager::Instance()) manager->PlayOneShot(sound.Get(), MusicManager::SourceAudio::Sound);
}

void PlaySoundOnClick::PlaySoundOnValueChanged(bool) { PlaySound(); }
