/*
 * Registers the animation list for reflection and looks up its entries by exact name.
 */
#include "engine/media/SkeletonDataAsset.h"

#include "engine/core/Reflection.h"

namespace engine {

void SkeletonDataAsset::AnimationInfo::LumoraFields(StructBuilder<AnimationInfo>& b) {
    b.Field("name", &AnimationInfo::name).Field("duration", &AnimationInfo::duration);
}

LUMORA_DEFINE_TYPE(SkeletonDataAsset, "engine.SkeletonDataAsset") { t.Field("animations", &SkeletonDataAsset::animations); }

// The first of duplicate names wins. The pointer goes into the vector, so changing animations can
// invalidate it.
const SkeletonDataAsset::AnimationInfo* SkeletonDataAsset::FindAnimation(std::string_view name) const {
    for (const auto& a : animations)
        if (a.name == name) return &a;
    return nullptr;
}

}  // namespace engine
