/*
 * Shows and hides popup boxes by switching their game objects on and off. Awake looks up the
 * canvas first; an activation then lists the box, starts its appearance and runs OnStart, which
 * hooks up the BackObj and raises the sorting order. Closing goes through that BackObj, and
 * OnDisable runs the one-shot close callback.
 */
#include "game/framework/BaseBox.h"

#include "game/framework/DialogTemplate.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "engine/ui/Camera.h"
#include "engine/ui/SortingLayer.h"
#include "game/framework/StringHelper.h"

LUMORA_DEFINE_TYPE(BaseBox, "BaseBox") {
    t.Field("mainPanel", &BaseBox::mainPanel);
    t.Field("backObj", &BaseBox::backObj);
    t.Field("isAnim", &BaseBox::isAnim);
    t.Field("isStack", &BaseBox::isStack);
    t.Method("OnClickCloseButton", &BaseBox::OnClickCloseButton);
    t.Method("Show", &BaseBox::Show);
    t.Method("Hide", &BaseBox::Hide);
    t.Method("Close", &BaseBox::Close);
    t.Method("DestroyBox", &BaseBox::DestroyBox);
}

namespace {
struct BoxStack final : engine::RuntimeModule {
    explicit BoxStack(engine::Runtime&) {}
    std::vector<engine::Ref<BaseBox>> entries;
};
}  // namespace

std::vector<engine::Ref<BaseBox>>& BaseBox::StackBox() { return engine::Runtime::Current().Module<BoxStack>().entries; }

void BaseBox::Awake() {
    canvas = GetComponent<engine::Canvas>();
    if (!canvas) return;
    canvas->worldCamera = engine::Camera::main();
    canvas->SetSortingLayerID(engine::SortingLayer::NameToID(StringHelper::LAYER_GUI_EFFECT));
}

void BaseBox::OnEnable() {
    // With isStack off, an activation skips the list, the appearance, the BackObj hookup and the
    // ordering alike.
    if (!isStack) return;
    auto& stack = StackBox();
    // Dropping this box's older entry makes a reopened box move to the end instead of being listed
    // twice.
    std::erase_if(stack, [this](const engine::Ref<BaseBox>& b) { return !b || b.Get() == this; });
    stack.emplace_back(this);
    // With isAnim off, OnAppearDone runs inside this call, before OnStart has set the sorting
    // order.
    DoAppear();
    OnStart();
}

void BaseBox::OnStart() {
    if (!backObj) backObj = GetComponent<BackObj>();
    if (backObj) {
        backObj->actionDoOff = [self = engine::Ref<BaseBox>(this)] {
            if (self) self->ActionDoOff();
        };
    }
    if (!canvas) {
        engine::Log::Error(ToString() + " has no canvas, so it cannot be ordered above the other boxes", this);
        return;
    }
    int m = 0;
    // This box is not left out, so its own old order counts too: orders 2 and 5 give 6.
    for (BaseBox* box : engine::Object::FindObjectsOfType<BaseBox>())
        if (box->gameObject()->activeInHierarchy() && box->canvas) m = std::max(m, box->canvas->sortingOrder);
    canvas->sortingOrder = m + 1;
}

void BaseBox::DoAppear() {
    if (!isAnim) {
        if (OnAppearDone) OnAppearDone();
        return;
    }
    if (!mainPanel) return;
    DialogTemplate::PopIn(mainPanel.Get(), popIn_, [self = engine::Ref<BaseBox>(this)] {
        if (self && self->OnAppearDone) self->OnAppearDone();
    });
}

void BaseBox::OnDisable() {
    if (!isStack || !actionCloseBase) return;
    // Emptied before the call, so a callback may set a new actionCloseBase without losing it.
    auto callback = std::move(actionCloseBase);
    actionCloseBase = nullptr;
    callback();
}

void BaseBox::Show() { gameObject()->SetActive(true); }

void BaseBox::Hide() { gameObject()->SetActive(false); }

bool BaseBox::CloseCurrentBox() {
    if (backObj && !backObj->isDoOffed) {
        backObj->DoOff();
        backObj->isDoOffed = true;
    }
    return false;
}

void BaseBox::Close() {
    // Unlike CloseCurrentBox, this needs the BackObj to be active and does not set isDoOffed
    // itself.
    if (backObj && !backObj->isDoOffed && backObj->gameObject()->activeInHierarchy()) backObj->DoOff();
}

void BaseBox::OnClickCloseButton() { (void)CloseCurrentBox(); }

void BaseBox::DestroyBox() {
    OnCloseBox.Invoke();
    engine::Object::Destroy(gameObject());
}
