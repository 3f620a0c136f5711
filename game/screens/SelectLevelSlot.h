#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/gameplay/LevelDataObject.h"

// One tile of the level list: a level's icon and state (unlocked, current, locked, bonus). A tap
// goes to the level through an interstitial, or unlocks a locked bonus level by a rewarded video.
class SelectLevelSlot : public engine::MonoBehaviour, public engine::IPointerClickHandler {
    LUMORA_OBJECT(SelectLevelSlot, engine::MonoBehaviour)
public:
    static constexpr const char* kPlacementSelect = "CLICK_SELECT_LEVEL";
    static constexpr const char* kPlacementUnlock = "CLICK_UNLOCK_LEVEL_BONUS";

    engine::Ref<engine::Button> btnClick;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Image> grayBG;
    engine::Ref<engine::Image> iconAds;
    engine::Ref<engine::GameObject> uINormal;
    engine::Ref<engine::GameObject> uICurrentLevel;
    engine::Ref<engine::GameObject> uILock;
    engine::Ref<engine::GameObject> uILevelBonus;
    engine::Ref<engine::Text> levelText;
    // The moving shine over bonus tiles.
    engine::Ref<engine::Image> uiShiny;
    LevelDataObject levelDataObject;
    int level = 0;
    int levelId = 0;
    engine::Sequence sequence;

    void LoadLevel(const LevelDataObject& record);
    // The looping pulse of a bonus tile; a cycle of 2.85 s.
    void ScaleEffect();
    void StopScale();
    void SetActiveLockUI(bool active);
    void SetActiveNormalUI(bool active);
    void SetActiveCurrentLevel(bool active);
    void SetActiveAdsUI(bool active);
    void SetLevelBonusUnlock();

    void OnPointerClick(engine::PointerEventData& eventData) override;
    void OnDestroy() override;

private:
    void GoToLevel();
    void SetTextAndBackground(bool textShown, bool grey);
};
