#pragma once
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/Observable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Sprite.h"
#include "game/framework/BaseDialog.h"

namespace Quenby {

// Asks for a rating with a row of stars. A high rating opens the app's store page, after which
// the dialog is never offered again; a low one closes it and it is offered again later.
class RateGameDialog : public BaseDialog {
    LUMORA_OBJECT(RateGameDialog, BaseDialog)
public:
    static constexpr const char* CAN_SHOW_RATE = "CAN_SHOW_RATE";
    static constexpr const char* kPath = "UI/RateGameDialog";
    static constexpr const char* kStorePrefix = "market://details?id=";
    // The same page in a browser, where the store app's address cannot be opened.
    static constexpr const char* kWebStorePrefix = "https://play.google.com/store/apps/details?id=";

    static inline engine::Ref<engine::GameObject> instance;

    // True while "CAN_SHOW_RATE" holds 0 (its default); writes save at once.
    [[nodiscard]] static bool CanShowRate();
    static void SetCanShowRate(bool value);

    std::shared_ptr<engine::CompositeDisposable> _disposes = std::make_shared<engine::CompositeDisposable>();
    std::vector<engine::Observable<int>> obsList;
    bool canRateStore = false;
    std::vector<engine::Ref<engine::Button>> starButton;
    engine::Ref<engine::Sprite> yellowStar;
    engine::Ref<engine::Sprite> grayStar;

    // The scene's dialog, made from its template when needed; its active state is the template's.
    static RateGameDialog* Setup();

    void Show() override;
    void OnStart() override;
    void Start() override;
    void OnDestroy() override;
    void OnClickRate();
    void OnClickMaybeLater();
    void UpdateView(int starIndex);
    void OnCheckStarNumber(int starIndex);
};

}  // namespace Quenby
