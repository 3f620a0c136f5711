#pragma once
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/framework/DelegateKey.h"

namespace Quenby {

// A callback that can be compared, so that a bus can remove it by building it again from the
// same object and method. A callback on an engine object does nothing once that object is gone.
template <class... Args>
class Delegate {
public:
    Delegate() = default;

    // Equal to every other delegate bound from the same target and member function.
    template <class C, class M>
        requires std::is_member_function_pointer_v<M>
    static Delegate Bind(C* target, M method) {
        static_assert(sizeof(M) <= sizeof(DelegateKey::method), "member function pointer too large");
        Delegate d;
        if (!target || !method) return d;
        d.fn_ = [target, method](Args... args) { (target->*method)(std::forward<Args>(args)...); };
        d.key_.target = static_cast<const void*>(target);
        d.key_.kind = &typeid(M);
        std::memcpy(d.key_.method.data(), &method, sizeof(M));
        if constexpr (std::is_base_of_v<engine::Object, C>) {
            d.guard_ = engine::Ref<engine::Object>(static_cast<engine::Object*>(target));
            d.guarded_ = true;
            d.key_.targetId = target->GetInstanceID();
        }
        return d;
    }

    // Equal to every other delegate bound from the same function.
    static Delegate Bind(void (*function)(Args...)) {
        Delegate d;
        if (!function) return d;
        d.fn_ = function;
        d.key_.kind = &typeid(function);
        std::memcpy(d.key_.method.data(), &function, sizeof(function));
        return d;
    }

    // Any other callable; equal only to its own copies.
    template <class F>
        requires(std::is_invocable_v<F&, Args...> && !std::is_same_v<std::decay_t<F>, Delegate>)
    static Delegate From(F&& callable) {
        Delegate d;
        d.fn_ = std::forward<F>(callable);
        d.key_.serial = NextSerial();
        return d;
    }

    // Calls the callback unless it is empty or its target object has been destroyed.
    void operator()(Args... args) const {
        if (!IsAlive()) return;
        fn_(std::forward<Args>(args)...);
    }

    [[nodiscard]] bool IsAlive() const noexcept { return fn_ && (!guarded_ || guard_); }
    explicit operator bool() const noexcept { return static_cast<bool>(fn_); }
    // The object the method is called on; null for functions and other callables.
    [[nodiscard]] const void* Target() const noexcept { return key_.target; }
    [[nodiscard]] const DelegateKey& Key() const noexcept { return key_; }

    friend bool operator==(const Delegate& a, const Delegate& b) noexcept { return a.key_ == b.key_; }

private:
    static std::uint64_t NextSerial() noexcept {
        static std::atomic<std::uint64_t> next{0};
        return ++next;
    }

    std::function<void(Args...)> fn_;
    DelegateKey key_;
    engine::Ref<engine::Object> guard_;
    bool guarded_ = false;
};

}  // namespace Quenby
