#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/TypeMacros.h"

namespace engine {

class AudioMixerGroup;

// A mixer asset; its groups are assets of their own that name it.
class AudioMixer final : public Object {
    LUMORA_OBJECT(AudioMixer, Object)
public:
    // The loaded groups of this mixer whose name contains `subPath` (all for an empty one).
    [[nodiscard]] std::vector<AudioMixerGroup*> FindMatchingGroups(std::string_view subPath) const;
};

}  // namespace engine
