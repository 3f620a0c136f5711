#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Object;
class TypeInfo;
class GameObject;
class Transform;

namespace detail {
// What every handle to one object reads: the object while it lives. Slots sit in blocks that are
// never freed, so a handle can always read its slot; a slot goes to another object only under a
// new generation, which the older handles no longer match.
struct HandleSlot {
    static constexpr std::uint32_t kLastGeneration = UINT32_MAX;
    std::atomic<Object*> target{nullptr};
    std::atomic<std::uint32_t> generation{0};
};
}  // namespace detail

// Base of everything the engine owns: game objects, components, assets.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique, increasing, never reused.
    [[nodiscard]] int GetInstanceID() const noexcept { return instanceId_; }

    [[nodiscard]] virtual const std::string& GetName() const { return name_; }
    virtual void SetName(std::string name) { name_ = std::move(name); }

    static const TypeInfo& StaticType();
    [[nodiscard]] virtual const TypeInfo& GetType() const;

    // name + " (" + full type name + ")"
    [[nodiscard]] std::string ToString() const;

    // Destroy was called and the end of the frame has not come yet (or has: then no handle
    // reaches the object any more).
    [[nodiscard]] bool IsDestroyRequested() const noexcept { return destroyRequested_; }

    // The slot of this object's handles, taken at the first handle (an object no handle ever
    // reaches costs none); null once the object is being destroyed.
    [[nodiscard]] detail::HandleSlot* HandleSlot() const;

    // Destroys an object or component at the end of the frame, or `delay` game seconds later.
    static void Destroy(Object* target, float delay = 0);
    // Destroys at once (tests and editor tooling).
    static void DestroyImmediate(Object* target);
    // Moves the object's root to the persistent scene.
    static void DontDestroyOnLoad(Object* target);
    // Copies a live object or a template (with its children) under `parent`, or as a root of the
    // active scene. Awake and OnEnable of the copy run before it returns.
    static GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr,
                                   bool worldPositionStays = false);
    // Copies the object a component sits on; returns the copy's matching component.
    template <class T>
    static T* Instantiate(const T* original, Transform* parent = nullptr) {
        return static_cast<T*>(InstantiateMapped(original, parent));
    }
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false);
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);
    static Object* InstantiateMapped(const Object* original, Transform* parent);

protected:
    std::string name_;

private:
    friend class Runtime;
    friend class GameObject;
    friend class Component;
    // Handles stop reaching the object (it is being destroyed); a handle taken later is empty.
    void ReleaseHandles() noexcept;

    int instanceId_;
    bool destroyRequested_ = false;
    bool handlesReleased_ = false;
    // Atomic: two threads may take an object's first handle at once, and must get one slot.
    mutable std::atomic<detail::HandleSlot*> handle_{nullptr};
};

}  // namespace engine
