/*
 * Opens template dialogs in front of one another and reports when they have appeared or closed.
 * Activation puts the dialog at the end of a list kept per world, starts the pop-in and then picks
 * a sorting order from the active dialogs in that list. Awake has to find the canvas before that,
 * since a dialog without one gets no order.
 */
#include "game/framework/BaseDialog.h"

#include "game/framework/DialogTemplate.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Camera.h"
#include "engine/ui/SortingLayer.h"

namespace Quenby {

LUMORA_DEFINE_TYPE(BaseDialog, "Quenby.BaseDialog") {
    t.Field("mainPanel", &BaseDialog::mainPanel);
    t.Field("isAnim", &BaseDialog::isAnim);
    t.Field("isStack", &BaseDialog::isStack);
    t.Method("Show", &BaseDialog::Show);
    t.Method("Hide", &BaseDialog::Hide);
    t.Method("DestroyBox", &BaseDialog::DestroyBox);
}

namespace {
struct DialogStack final : engine::RuntimeModule {
    explicit DialogStack(engine::Runtime&) {}
    std::vector<engine::Ref<BaseDialog>> entries;
};
}  // namespace

std::vector<engine::Ref<BaseDialog>>& BaseDialog::StackBox() {
    return engine::Runtime::Current().Module<DialogStack>().entries;
}

void BaseDialog::Awake() {
    canvas = GetComponent<engine::Canvas>();
    if (!canvas) return;
    canvas->worldCamera = engine::Camera::main();
    canvas->SetSortingLayerID(engine::SortingLayer::NameToID("GUI"));
}

void BaseDialog::OnEnable() {
    // A dialog with isStack off is neither listed, animated nor ordered, and OnDisable leaves its
    // actionCloseBase alone.
    if (!isStack) return;
    auto& stack = StackBox();
    // Gone dialogs and this one's earlier entries count for nothing in the ordering, so they are
    // dropped instead of piling up over a long run.
    std::erase_if(stack, [this](const engine::Ref<BaseDialog>& d) { return !d || d.Get() == this; });
    stack.emplace_back(this);
    DoAppear();
    OnStart();
}

void BaseDialog::OnStart() {
    const auto snapshot = StackBox();
    if (snapshot.empty()) return;
    int m = 0;
    for (const auto& d : snapshot)
        if (d && d->gameObject()->activeInHierarchy() && d->canvas) m = std::max(m, d->canvas->sortingOrder);
    // The dialog's own old order takes part as well: alone in the list and reopened at 4, it moves
    // to 5. As m starts at 0, the result is at least 1.
    if (canvas) canvas->sortingOrder = m + 1;
}

void BaseDialog::DoAppear() {
    if (!isAnim) {
        if (OnAppearDone) OnAppearDone();
        return;
    }
    // An animated dialog without a main panel ends here, and OnAppearDone is not called.
    if (!mainPanel) return;
    DialogTemplate::PopIn(mainPanel.Get(), popIn_, [self = engine::Ref<BaseDialog>(this)] {
        if (self && self->OnAppearDone) self->OnAppearDone();
    });
}

void BaseDialog::OnDisable() {
    if (!isStack || !actionCloseBase) return;
    auto callback = std::move(actionCloseBase);
    // A moved-from function has an unspecified state, so it is cleared explicitly, and before the
    // call so that the callback can set a successor.
    actionCloseBase = nullptr;
    callback();
}

void BaseDialog::Show() { gameObject()->SetActive(true); }

void BaseDialog::Hide() { gameObject()->SetActive(false); }

void BaseDialog::DestroyBox() {
    OnCloseBox.Invoke();
    engine::Object::Destroy(gameObject());
}

}  // namespace Quenby
