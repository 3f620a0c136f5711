#pragma once
#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/BackObj.h"

// Base of the older popup boxes: like the dialogs, but on the "GUI Effect" layer, ordered above
// every open box of the loaded scenes, and closed through the BackObj on the same object. A
// concrete box adds a static `instance` and a `Setup()` (DialogTemplate, with a canvas).
class BaseBox : public engine::MonoBehaviour {
    LUMORA_OBJECT(BaseBox, engine::MonoBehaviour)
public:
    using BoxCallbackDelegate = engine::Event<>;

    // Every box shown in this world, last shown on top. Nothing reads it.
    static std::vector<engine::Ref<BaseBox>>& StackBox();

    BoxCallbackDelegate OnCloseBox;
    engine::Ref<engine::RectTransform> mainPanel;
    engine::Ref<BackObj> backObj;
    bool isAnim = true;
    std::function<void()> OnAppearDone;
    // Fired at the next deactivation only, then cleared.
    std::function<void()> actionCloseBase;
    bool isStack = true;
    engine::Ref<engine::Canvas> canvas;

    void Awake() override;
    void Start() override {}
    virtual void OnClickCloseButton();
    virtual void OnStart();
    virtual void ActionDoOff() {}
    virtual void DoAppear();
    void OnEnable() override;
    void OnDisable() override;
    virtual void Show();
    virtual void Hide();
    // Closes through the BackObj once per showing; always false.
    virtual bool CloseCurrentBox();
    virtual void Close();
    void DestroyBox();

private:
    engine::Tween popIn_;
};
