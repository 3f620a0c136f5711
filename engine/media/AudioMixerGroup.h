#pragma once
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeMacros.h"
#include "engine/media/AudioMixer.h"

namespace engine {

// An output group of a mixer, the target of audio sources.
class AudioMixerGroup final : public Object {
    LUMORA_OBJECT(AudioMixerGroup, Object)
public:
    AudioMixerGroup();
    ~AudioMixerGroup() override;
    Ref<AudioMixer> audioMixer;
};

}  // namespace engine
