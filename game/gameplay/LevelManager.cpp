#include "game/gameplay/LevelManager.h"

#include "engine/core/Reflection.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/ItemFind.h"

LUMORA_DEFINE_TYPE(LevelManager, "LevelManager") {
    t.Field("zoomMaxValue", &LevelManager::zoomMaxValue);
    t.Field("content", &LevelManager::content);
    t.Field("viewTranform", &LevelManager::viewTranform);
}

void LevelManager::OnDestroy() { itemFinds.clear(); }
