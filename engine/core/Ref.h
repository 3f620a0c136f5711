#pragma once
#include <cstddef>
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
    Ref(T* target) : anchor_(target ? AnchorOf(target) : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    [[nodiscard]] T* Get() const noexcept {
        if (!anchor_ || !anchor_->target) return nullptr;
        if constexpr (std::is_base_of_v<Object, T>) return static_cast<T*>(anchor_->target);
        else return dynamic_cast<T*>(anchor_->target);
    }
    T* operator->() const noexcept { return Get(); }
    T& operator*() const noexcept { return *Get(); }
    explicit operator bool() const noexcept { return Get() != nullptr; }
    explicit operator T*() const noexcept { return Get(); }

    void Reset() noexcept { anchor_.reset(); }

    friend bool operator==(const Ref& a, const Ref& b) noexcept { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) noexcept { return a.Get() == nullptr; }

private:
    static std::shared_ptr<detail::Anchor> AnchorOf(T* target) {
        if constexpr (std::is_base_of_v<Object, T>) {
            return static_cast<const Object*>(target)->Anchor();
        } else {
            // An interface handle: only an engine object can be held weakly; anything else reads
            // as absent instead of being kept as a pointer that may dangle.
            const auto* object = dynamic_cast<const Object*>(target);
            return object ? object->Anchor() : nullptr;
        }
    }
    std::shared_ptr<detail::Anchor> anchor_;
};

// True when the handle or pointer target is absent (null or destroyed).
template <class T>
[[nodiscard]] bool IsAbsent(const Ref<T>& r) noexcept {
    return r.Get() == nullptr;
}

}  // namespace engine
