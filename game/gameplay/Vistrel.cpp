#include "game/gameplay/Vistrel.h"

#include "engine/core/Reflection.h"

LUMORA_DEFINE_TYPE(Vistrel, "Vistrel") {
    t.Field("defaultZoom", &Vistrel::defaultZoom);
    t.Field("minMaxZoom", &Vistrel::minMaxZoom);
}
