/*
 * Moves a component through waking, enabling and disabling, runs its destroy callbacks, and
 * forwards name, tag and transform to the owning object. WakeAndEnable and Disable change the
 * state before they run the matching callback, so code called from there already sees the new
 * state.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Reflection.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace engine {

LUMORA_DEFINE_TYPE(Component, "engine.Component") {}

Component::Component() = default;
Component::~Component() = default;

void Component::AddDestroyCallback(std::function<void()> callback) {
    if (!callback) return;
    // Destroy callbacks may already have run by now, so a late one runs at once instead of waiting
    // in a list.
    if (IsRemoved()) {
        Guarded(callback, "A destroy callback", this);
        return;
    }
    destroyCallbacks_.push_back(std::move(callback));
}

void Component::RunDestroyCallbacks() {
    // Moved out first, so the loop walks a list that the callbacks cannot change, and a second
    // call finds nothing to run.
    auto callbacks = std::move(destroyCallbacks_);
    destroyCallbacks_.clear();
    for (auto& cb : callbacks) Guarded(cb, "A destroy callback", this);
}

Transform* Component::transform() const noexcept { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::GetName() const {
    static const std::string empty;
    return gameObject_ ? gameObject_->GetName() : empty;
}

void Component::SetName(std::string name) {
    if (gameObject_) gameObject_->SetName(std::move(name));
}

const std::string& Component::tag() const {
    static const std::string untagged = "Untagged";
    return gameObject_ ? gameObject_->tag() : untagged;
}

bool Component::CompareTag(std::string_view t) const { return tag() == t; }

bool Component::isActiveAndEnabled() const noexcept {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && !IsRemoved();
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    SceneStamp::Bump();
    if (!gameObject_ || !gameObject_->activeInHierarchy() || IsRemoved()) return;
    // A component its object's activation has not reached yet wakes there, not here.
    if (value && state_ == ComponentState::Awake) WakeAndEnable();
    else if (!value) Disable();
}

void Component::WakeAndEnable() {
    if (IsRemoved() || !gameObject_ || !gameObject_->activeInHierarchy()) return;
    if (state_ == ComponentState::Created) {
        // Set before Awake runs. If Awake switches the component off and on again, the nested call
        // enables it and the check below stops this one, so OnEnable runs once.
        state_ = ComponentState::Awake;
        woke_ = true;
        Guarded([this] { Awake(); }, "Awake", this);
    }
    // Awake may have disabled or destroyed this component, or deactivated its object.
    if (state_ != ComponentState::Awake || !enabled_ || !gameObject_->activeInHierarchy()) return;
    // Set before OnEnable, so a component that disables itself there still passes the check in
    // Disable and gets its OnDisable.
    state_ = ComponentState::Enabled;
    Runtime::Current().OnComponentEnabled(*this);
    Guarded([this] { OnEnable(); }, "OnEnable", this);
}

void Component::Disable() {
    if (state_ != ComponentState::Enabled) return;
    // Leaving Enabled first makes a nested Disable from OnDisable return at once.
    state_ = ComponentState::Awake;
    Runtime::Current().OnComponentDisabled(*this);
    Guarded([this] { OnDisable(); }, "OnDisable", this);
}

}  // namespace engine
