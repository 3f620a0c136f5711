#pragma once
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/BaseBox.h"

struct LevelDataObject;

// The offer of a locked bonus level at the level end: its icon and title, an unlock button that
// plays a rewarded video, and a no-thanks button.
class UnlockLevelBonusBox : public BaseBox {
    LUMORA_OBJECT(UnlockLevelBonusBox, BaseBox)
public:
    static constexpr const char* kPlacementUnlock = "CLICK_UNLOCK_LEVEL_BONUS";
    static inline engine::Ref<engine::GameObject> instance;

    engine::Ref<engine::Text> levelTitle;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Button> btnUnlock;
    engine::Ref<engine::Button> btnNoThank;

    // The scene's box, made from its template when needed; always left inactive.
    static UnlockLevelBonusBox* Setup();

    // Each sets the one action of its button for the present offer; the action of an earlier
    // offer is dropped, so a box offered twice still runs one action a tap.
    void AddListenerUnlock(std::function<void()> action);
    void AddListenerNoThank(std::function<void()> action);
    void LoadLevelInfo(const LevelDataObject& record);
    // Asks for the rewarded video; `actionAdsSuccess` runs once it has been watched.
    void OnClickUnlockLevelBonus(std::function<void()> actionAdsSuccess);

    void Start() override;
    void OnDestroy() override;

private:
    engine::Sequence pulse_;
    int unlockListener_ = 0;
    int noThankListener_ = 0;
};
