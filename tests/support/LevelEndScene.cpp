/*
 * Registers HeldRewardAds with the reflection system, with no reflected fields or methods.
 */
#include "tests/support/LevelEndScene.h"

#include "engine/core/Reflection.h"

namespace lumora_test {
LUMORA_DEFINE_TYPE(HeldRewardAds, "lumora_test.HeldRewardAds") {}
}  // namespace lumora_test
