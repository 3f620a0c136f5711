/*
 * Registers the label's content fields under the names documents use; including TextAnchorNames.h
 * makes alignment read by anchor name, the same as in other files that reflect it.
 */
#include "engine/ui/Text.h"

#include "engine/core/Reflection.h"
#include "engine/ui/TextAnchorNames.h"

namespace engine {

LUMORA_DEFINE_TYPE(Text, "engine.Text") {
    t.Field("text", &Text::text_);
    t.Field("fontSize", &Text::fontSize);
    t.Field("alignment", &Text::alignment);
    t.Field("richText", &Text::richText);
    t.Field("resizeTextForBestFit", &Text::resizeTextForBestFit);
    t.Field("resizeTextMinSize", &Text::resizeTextMinSize);
    t.Field("resizeTextMaxSize", &Text::resizeTextMaxSize);
}

}  // namespace engine
