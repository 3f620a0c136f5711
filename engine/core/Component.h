#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeMacros.h"

namespace engine {

class GameObject;
class Transform;
template <class T>
class TypeBuilder;

// Where a component stands in its lifecycle. Start is a separate once-only milestone: a started
// component can be disabled and enabled again.
enum class ComponentState : std::uint8_t {
    Created,    // Awake has not run yet (its object has not been active in the hierarchy)
    Awake,      // woke; not enabled now (disabled, or its object inactive)
    Enabled,    // OnEnable ran and OnDisable has not yet
    Destroyed,  // OnDestroy ran (or is running); nothing more is called
};

// A behaviour attached to a game object. The lifecycle callbacks follow the engine's rules:
// Awake once at the first activation (also when disabled), OnEnable/OnDisable around each
// enabled-and-active period, Start once before the first Update, OnDestroy at destruction when
// it had woken.
class Component : public Object {
    LUMORA_OBJECT(Component, Object)
public:
    Component();
    ~Component() override;

    [[nodiscard]] GameObject* gameObject() const noexcept { return gameObject_; }
    [[nodiscard]] Transform* transform() const noexcept;
    [[nodiscard]] const std::string& GetName() const override;
    void SetName(std::string name) override;

    [[nodiscard]] bool enabled() const noexcept { return enabled_; }
    void SetEnabled(bool value);
    // Enabled and its object active in the hierarchy.
    [[nodiscard]] bool isActiveAndEnabled() const noexcept;

    [[nodiscard]] const std::string& tag() const;
    [[nodiscard]] bool CompareTag(std::string_view tag) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Runs once when the component is destroyed (after OnDestroy), also when its object or scene
    // goes. Subscriptions tied to a component's lifetime use it. Returns the key that takes the
    // callback back; 0 when there is nothing to take back (no callback, or it ran at once since
    // the component is already destroyed).
    std::uint64_t AddDestroyCallback(std::function<void()> callback);
    // Drops a callback that has not run, so that a subscription that ended on its own does not
    // stay tied to a component that lives on. An unknown or spent key does nothing.
    void RemoveDestroyCallback(std::uint64_t key) noexcept;
    // Callbacks waiting for the destruction.
    [[nodiscard]] std::size_t DestroyCallbackCount() const noexcept;

    [[nodiscard]] ComponentState State() const noexcept { return state_; }
    [[nodiscard]] bool HasAwoken() const noexcept { return woke_; }
    [[nodiscard]] bool HasStarted() const noexcept { return started_; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // Only types that override these join the frame's update lists (decided from the type when
    // it registers, so an override that also calls the base keeps running).
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool focus) {}
    virtual void OnApplicationPause(bool pause) {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class Runtime;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    ComponentState state_ = ComponentState::Created;
    bool woke_ = false;       // Awake ran (stays set once destroyed, for OnDestroy)
    bool started_ = false;
    int updateSlot_ = -1;         // index in the runtime's update list
    int lateSlot_ = -1;           // index in the runtime's late-update list
    int startSlot_ = -1;          // index in the runtime's pending-start list
    long long createdFrame_ = 0;
    // In the order they were added, so by rising key. A callback taken back leaves an empty
    // entry, dropped when it is the last or when the list would grow: a removal stays a binary
    // search and the list no longer than about twice what it holds.
    struct DestroyCallback {
        std::uint64_t key;
        std::function<void()> run;
    };
    std::vector<DestroyCallback> destroyCallbacks_;
    void RunDestroyCallbacks();

    // The one path by which a component wakes, is enabled and is disabled, for object
    // activation, AddComponent and SetEnabled alike. Each callback runs guarded: a throw is
    // logged naming this component, and the lifecycle goes on as if it had returned.
    void WakeAndEnable();
    void Disable();
    [[nodiscard]] bool IsRemoved() const noexcept { return state_ == ComponentState::Destroyed; }
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_ ? gameObject_->GetComponentInParent<T>() : nullptr;
}
}  // namespace engine
