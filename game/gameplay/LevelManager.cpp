#include "game/gameplay/LevelManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/CreateManager.h"
#include "game/gameplay/ItemFind.h"
#include "game/gameplay/ZoomHand.h"

LUMORA_DEFINE_TYPE(LevelManager, "LevelManager") {
    t.Field("zoomMaxValue", &LevelManager::zoomMaxValue);
    t.Field("content", &LevelManager::content);
    t.Field("viewTranform", &LevelManager::viewTranform);
}

void LevelManager::OnDestroy() { itemFinds.clear(); }

void LevelManager::TargetShowHint(ItemFind* itemFind) {
    if (!itemFind) return;
    if (currentHint) Destroy(currentHint->gameObject());
    currentHint = nullptr;
    if (CreateManager* factory = CreateManager::Instance())
        currentHint = factory->CreateHint(itemFind, itemFind->transform()->parent());
}
