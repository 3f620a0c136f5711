#pragma once
#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Quenby {

// Base of the dialogs made from templates: the canvas goes on the main camera and the "GUI"
// layer, every shown dialog is drawn above the other open ones, and the main panel pops in on
// unscaled time so that it also appears while the game is paused. A concrete dialog adds a
// static `instance` and a `Setup()` (DialogTemplate) that makes it from its template.
class BaseDialog : public engine::MonoBehaviour {
    LUMORA_OBJECT(BaseDialog, engine::MonoBehaviour)
public:
    using BoxCallbackDelegate = engine::Event<>;

    // Every dialog shown in this world, last shown on top; the sorting order is taken over it.
    static std::vector<engine::Ref<BaseDialog>>& StackBox();

    BoxCallbackDelegate OnCloseBox;
    engine::Ref<engine::RectTransform> mainPanel;
    bool isAnim = true;
    std::function<void()> OnAppearDone;
    // Fired at the next deactivation only, then cleared.
    std::function<void()> actionCloseBase;
    bool isStack = true;
    engine::Ref<engine::Canvas> canvas;

    void Awake() override;
    void Start() override {}
    virtual void OnStart();
    virtual void ActionDoOff() {}
    virtual void DoAppear();
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override {}
    virtual void Show();
    virtual void Hide();
    void DestroyBox();

private:
    engine::Tween popIn_;
};

}  // namespace Quenby
