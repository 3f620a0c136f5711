#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// Weak handle to an engine object. Reads as absent when empty or once its target has been
// destroyed (at the end of the frame of its Destroy call); never keeps the target alive.
template <class T>
class Ref {
public:
    Ref() noexcept = default;
    Ref(std::nullptr_t) noexcept {}
    Ref(T* target) {
        if (!target) return;
        slot_ = SlotOf(target);
        if (slot_) generation_ = slot_->generation.load(std::memory_order_acquire);
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    [[nodiscard]] T* Get() const noexcept {
        if (!slot_ || slot_->generation.load(std::memory_order_acquire) != generation_) return nullptr;
        Object* target = slot_->target.load(std::memory_order_acquire);
        // Read again: a slot given to another object in between must not pass for this one.
        if (!target || slot_->generation.load(std::memory_order_acquire) != generation_) return nullptr;
        if constexpr (std::is_base_of_v<Object, T>) return static_cast<T*>(target);
        else return dynamic_cast<T*>(target);
    }
    T* operator->() const noexcept { return Get(); }
    T& operator*() const noexcept { return *Get(); }
    explicit operator bool() const noexcept { return Get() != nullptr; }
    explicit operator T*() const noexcept { return Get(); }

    void Reset() noexcept {
        slot_ = nullptr;
        generation_ = 0;
    }

    friend bool operator==(const Ref& a, const Ref& b) noexcept { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) noexcept { return a.Get() == nullptr; }

private:
    static detail::HandleSlot* SlotOf(T* target) {
        if constexpr (std::is_base_of_v<Object, T>) {
            return static_cast<const Object*>(target)->HandleSlot();
        } else {
            // An interface handle: only an engine object can be held weakly; anything else reads
            // as absent instead of being kept as a pointer that may dangle.
            const auto* object = dynamic_cast<const Object*>(target);
            return object ? object->HandleSlot() : nullptr;
        }
    }
    detail::HandleSlot* slot_ = nullptr;
    std::uint32_t generation_ = 0;
};

// True when the handle or pointer target is absent (null or destroyed).
template <class T>
[[nodiscard]] bool IsAbsent(const Ref<T>& r) noexcept {
    return r.Get() == nullptr;
}

}  // namespace engine
