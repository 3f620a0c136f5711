#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace engine {

LUMORA_DEFINE_TYPE(Component, "engine.Component") {}

Component::Component() = default;
Component::~Component() = default;

void Component::AddDestroyCallback(std::function<void()> callback) {
    if (!callback) return;
    if (destroyed_) {
        callback();
        return;
    }
    destroyCallbacks_.push_back(std::move(callback));
}

void Component::RunDestroyCallbacks() {
    auto callbacks = std::move(destroyCallbacks_);
    destroyCallbacks_.clear();
    for (auto& cb : callbacks) cb();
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
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && !destroyed_;
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    SceneStamp::Bump();
    if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyed_) return;
    auto& rt = Runtime::Current();
    if (value && awoken_ && !enableCalled_) {
        enableCalled_ = true;
        rt.OnComponentEnabled(*this);
        OnEnable();
    } else if (!value && enableCalled_) {
        enableCalled_ = false;
        rt.OnComponentDisabled(*this);
        OnDisable();
    }
}

}  // namespace engine
