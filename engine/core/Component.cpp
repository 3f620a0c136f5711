#include "engine/core/Component.h"

#include <algorithm>
#include <atomic>

#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Reflection.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace engine {

LUMORA_DEFINE_TYPE(Component, "engine.Component") {}

namespace {
// One count for every component, so that a key is never handed out twice (and each list, added
// to in time order, stays sorted by key) without a counter in every component.
std::atomic<std::uint64_t> g_lastDestroyCallbackKey{0};
}  // namespace

Component::Component() = default;
Component::~Component() = default;

std::uint64_t Component::AddDestroyCallback(std::function<void()> callback) {
    if (!callback) return 0;
    if (IsRemoved()) {
        Guarded(callback, "A destroy callback", this);
        return 0;
    }
    if (destroyCallbacks_.size() == destroyCallbacks_.capacity())
        std::erase_if(destroyCallbacks_, [](const DestroyCallback& c) { return !c.run; });
    const std::uint64_t key = g_lastDestroyCallbackKey.fetch_add(1, std::memory_order_relaxed) + 1;
    destroyCallbacks_.push_back({key, std::move(callback)});
    return key;
}

void Component::RemoveDestroyCallback(std::uint64_t key) noexcept {
    auto it = std::lower_bound(destroyCallbacks_.begin(), destroyCallbacks_.end(), key,
                               [](const DestroyCallback& c, std::uint64_t k) { return c.key < k; });
    if (it == destroyCallbacks_.end() || it->key != key || !it->run) return;
    // Dropped after the list is in order again: the callback's captures may end other ties.
    std::function<void()> dropped = std::move(it->run);
    it->run = nullptr;
    while (!destroyCallbacks_.empty() && !destroyCallbacks_.back().run) destroyCallbacks_.pop_back();
}

std::size_t Component::DestroyCallbackCount() const noexcept {
    return static_cast<std::size_t>(std::count_if(destroyCallbacks_.begin(), destroyCallbacks_.end(),
                                                  [](const DestroyCallback& c) { return c.run != nullptr; }));
}

void Component::RunDestroyCallbacks() {
    // Taken out whole: a callback may add (it then runs at once) or take back others.
    auto callbacks = std::move(destroyCallbacks_);
    destroyCallbacks_.clear();
    for (auto& cb : callbacks)
        if (cb.run) Guarded(cb.run, "A destroy callback", this);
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
