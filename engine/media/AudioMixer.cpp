/*
 * Finds a mixer's groups by filtering one list of live groups, shared by all mixers, on the mixer
 * reference and the name.
 */
#include "engine/media/AudioMixer.h"

#include "engine/core/Reflection.h"
#include "engine/media/AudioMixerGroup.h"

namespace engine {

LUMORA_DEFINE_TYPE(AudioMixer, "engine.AudioMixer") {}

namespace detail {
std::vector<AudioMixerGroup*>& LiveMixerGroups() {
    // Built on first call, so it exists before the first group registers.
    static std::vector<AudioMixerGroup*> groups;
    return groups;
}
}  // namespace detail

std::vector<AudioMixerGroup*> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
    std::vector<AudioMixerGroup*> out;
    for (AudioMixerGroup* g : detail::LiveMixerGroups())
        if (g->audioMixer.Get() == this && g->GetName().find(subPath) != std::string::npos) out.push_back(g);
    return out;
}

}  // namespace engine
