#pragma once
#include <any>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "game/framework/BaseDialog.h"

// Covers the screen with a progress bar during a level change. It survives the scene reload,
// fills to 0.75 over 3 s, and finishes once the new level reports "LOAD_LEVEL_COMPLETE": then it
// destroys itself (loadNewScene) or fades out.
class LoadingBox : public Quenby::BaseDialog {
    LUMORA_OBJECT(LoadingBox, Quenby::BaseDialog)
public:
    static constexpr float kOpenFill = 0.75f;
    static constexpr float kOpenSeconds = 3.0f;
    static constexpr float kCompleteSeconds = 1.0f;
    static constexpr float kFadeSeconds = 0.25f;

    static inline engine::Ref<engine::GameObject> instance;

    bool loadNewScene = false;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Slider> progressBar;

    // The box made from its template when needed, left inactive. No game path uses it: the HUD
    // shows the box its scene carries.
    static LoadingBox* Setup();

    void Awake() override;
    void OnDestroy() override;
    void Show() override;
    void Hide() override;
    void CompleteLoad(const std::any& data);

private:
    void SetBar(float value);
    void ReleaseAtNextUnload();

    engine::Tween fill_;
    engine::Tween fade_;
    bool subscribed_ = false;
    int unloadListener_ = 0;
};
