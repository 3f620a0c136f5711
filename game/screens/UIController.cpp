/*
 * Keeps one list of indicators, filled by AddTargetIndicator and walked each frame by Update,
 * which drops dead entries and repositions the rest. The enable and disable methods change only
 * the active state of the indicator objects, so hidden indicators stay listed and can be shown
 * again.
 */
#include "game/screens/UIController.h"

#include "engine/core/Reflection.h"
#include "engine/platform/Log.h"

LUMORA_DEFINE_TYPE(UIController, "UIController") {
    t.Field("canvas", &UIController::canvas);
    t.Field("MainCamera", &UIController::MainCamera);
    t.Field("TargetIndicatorTemplate", &UIController::TargetIndicatorTemplate);
    t.Method("EnabledAllTarget", &UIController::EnabledAllTarget);
    t.Method("DisabledAllTarget", &UIController::DisabledAllTarget);
}

void UIController::AddTargetIndicator(engine::GameObject* target) {
    if (!TargetIndicatorTemplate || !canvas) {
        engine::Log::Error(ToString() + " has no indicator template or canvas", this);
        return;
    }
    engine::GameObject* made = engine::Object::Instantiate(TargetIndicatorTemplate.Get(), canvas.Get());
    auto* indicator = made ? made->GetComponent<TargetIndicator>() : nullptr;
    if (!indicator) {
        engine::Log::Error(ToString() + ": the indicator template has no TargetIndicator", this);
        // A clone without the component would never enter the list, so it is removed from the
        // canvas here.
        if (made) engine::Object::Destroy(made);
        return;
    }
    // First child, so the indicators sit behind the canvas's other children.
    made->transform()->SetAsFirstSibling();
    indicator->InitialiseTargetIndicator(target, MainCamera.Get(), canvas.Get());
    targetIndicators.emplace_back(indicator);
}

// The search does not stop at the first match, so a target registered twice has both indicators
// hidden.
void UIController::DisabledTarget(engine::Transform* trans) {
    for (auto& indicator : targetIndicators)
        if (indicator && indicator->Target() && indicator->Target()->transform() == trans)
            indicator->gameObject()->SetActive(false);
}

void UIController::EnabledAllTarget() {
    for (auto& indicator : targetIndicators)
        if (indicator) indicator->gameObject()->SetActive(true);
}

void UIController::DisabledAllTarget() {
    for (auto& indicator : targetIndicators)
        if (indicator) indicator->gameObject()->SetActive(false);
}

// Indicators added before this point may hold a null camera, so they receive the one found here.
// Later additions are not hidden by this loop.
void UIController::Start() {
    MainCamera = engine::Camera::main();
    for (auto& indicator : targetIndicators) {
        if (!indicator) continue;
        indicator->mainCamera = MainCamera;
        indicator->gameObject()->SetActive(false);
    }
}

// After an erase the next entry moves into slot i, so i advances only when an entry is kept. An
// indicator whose target is gone is destroyed along with its entry.
void UIController::Update() {
    for (size_t i = 0; i < targetIndicators.size();) {
        TargetIndicator* indicator = targetIndicators[i].Get();
        if (!indicator) {
            targetIndicators.erase(targetIndicators.begin() + static_cast<long>(i));
            continue;
        }
        if (!indicator->Target()) {
            engine::Object::Destroy(indicator->gameObject());
            targetIndicators.erase(targetIndicators.begin() + static_cast<long>(i));
            continue;
        }
        indicator->UpdateTargetIndicator();
        ++i;
    }
}
