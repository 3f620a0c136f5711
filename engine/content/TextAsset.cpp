/*
 * Describes the text asset to reflection, with its content as field "text".
 */
#include "engine/content/TextAsset.h"

#include "engine/core/Reflection.h"

namespace engine {

LUMORA_DEFINE_TYPE(TextAsset, "engine.TextAsset") { t.Field("text", &TextAsset::text); }

}  // namespace engine
