#pragma once
#include <any>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/rx/Disposable.h"
#include "engine/ui/Button.h"
#include "game/framework/SingletonSceneObject.h"

class WinPopUp;
class SelectLevelPopUp;
class LoadingBox;

// The in-game HUD and the rules of the level end: the win bookkeeping (unlock frontier, bonus
// state), the win panel, next level, restart and the bonus offer. Every change of level goes
// through an ad's callback, then shows the loading box and reloads the game scene.
class UIManager : public SingletonSceneObject<UIManager> {
    LUMORA_OBJECT(UIManager, SingletonSceneObject<UIManager>)
public:
    static constexpr const char* kPlacementNextLevel = "CLICK_NEXT_LEVEL";
    static constexpr const char* kPlacementRestart = "CLICK_RESTART";
    static constexpr const char* kPlacementHint = "CLICK_SHOW_HINT";

    // Play positions at which the rate dialog is offered once the level has loaded.
    std::vector<int> showRateConfig;
    engine::Ref<engine::Button> btnHint;
    engine::Ref<engine::Button> btnSetting;
    engine::Ref<engine::Button> btnSelectLevel;
    engine::Ref<WinPopUp> winPopUp;
    engine::Ref<SelectLevelPopUp> selectLevelPopUp;
    engine::Ref<LoadingBox> loadingBox;
    // The position as read when the HUD started; Restart goes back to it.
    int currentLevel = 0;
    // Whole seconds of game time since the HUD started; stops at the win.
    int timePlay = 0;
    engine::Disposable obTimePlay;
    // Set once the level is won.
    bool isWin = false;

    void Start() override;
    void OnDestroy() override;

    void OnWin(const std::any& data);
    void OnSelectLevel(const std::any& data);
    void ShowWinPopUp(const std::any& data);
    void LoadLevelComplete(const std::any& data);

    void OnClickNextLevel();
    void OnClickRestart();
    void ShowAdsWinGame();
    void OnClickShowHint();
    void OnShowSelectLevel();
    void OnShowSetting();
    void ShowRate();

private:
    void ChangeLevel();
    bool subscribed_ = false;
};
