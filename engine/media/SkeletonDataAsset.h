#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/TypeMacros.h"

namespace engine {

template <class T>
struct StructBuilder;

// The animations a skeleton knows, by name with their durations.
class SkeletonDataAsset final : public Object {
    LUMORA_OBJECT(SkeletonDataAsset, Object)
public:
    struct AnimationInfo {
        std::string name;
        float duration = 0;
        static void LumoraFields(StructBuilder<AnimationInfo>& b);
    };
    std::vector<AnimationInfo> animations;

    [[nodiscard]] const AnimationInfo* FindAnimation(std::string_view name) const;
};

}  // namespace engine
