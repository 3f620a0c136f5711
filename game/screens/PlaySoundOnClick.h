#pragma once
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/media/AudioClip.h"

// Makes the button or toggle on its object play a click sound through the audio manager.
class PlaySoundOnClick : public engine::MonoBehaviour {
    LUMORA_OBJECT(PlaySoundOnClick, engine::MonoBehaviour)
public:
    engine::Ref<engine::AudioClip> sound;
    bool isEnableSoundToggle = true;

    // Plays `sound` on the Sound channel; silent while no audio manager exists.
    void PlaySound();

    void Awake() override;

private:
    void PlaySoundOnValueChanged(bool isOn);
};
