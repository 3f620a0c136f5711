/*
 * Each group enters the shared live list when constructed and leaves it when destroyed, so a
 * mixer's search does not meet dangling pointers.
 */
#include "engine/media/AudioMixerGroup.h"

#include <algorithm>
#include <vector>

#include "engine/core/Reflection.h"

namespace engine {

LUMORA_DEFINE_TYPE(AudioMixerGroup, "engine.AudioMixerGroup") { t.Field("audioMixer", &AudioMixerGroup::audioMixer); }

namespace detail {
// Defined in AudioMixer.cpp; the signatures must match.
std::vector<AudioMixerGroup*>& LiveMixerGroups();
}

AudioMixerGroup::AudioMixerGroup() { detail::LiveMixerGroups().push_back(this); }

AudioMixerGroup::~AudioMixerGroup() {
    auto& groups = detail::LiveMixerGroups();
    groups.erase(std::remove(groups.begin(), groups.end(), this), groups.end());
}

}  // namespace engine
