#pragma once
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "engine/core/CallbackKey.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

// A callback that can be compared, so that an event or a bus can remove it by building it again
// from the same object and method. A callback bound to an engine object does nothing once that
// object is gone, and never matches a callback of another object that later took its address.
// Calling it does not catch: each event or bus decides what a throwing callback does.
template <class... Args>
class Callback {
public:
    Callback() = default;

    // Equal to every other callback bound from the same target and member function.
    template <class C, class M>
        requires std::is_member_function_pointer_v<M>
    [[nodiscard]] static Callback Bind(C* target, M method) {
        static_assert(sizeof(M) <= sizeof(CallbackKey::method), "member function pointer too large");
        Callback c;
        if (!target || !method) return c;
        c.object_ = const_cast<void*>(static_cast<const void*>(target));
        c.invoke_ = &CallMember<C, M>;
        c.key_.target = static_cast<const void*>(target);
        c.key_.kind = &typeid(M);
        std::memcpy(c.key_.method.data(), &method, sizeof(M));
        if constexpr (std::is_base_of_v<Object, C>) {
            c.guard_ = Ref<Object>(const_cast<Object*>(static_cast<const Object*>(target)));
            c.guarded_ = true;
            c.key_.targetId = target->GetInstanceID();
        }
        return c;
    }

    // Equal to every other callback bound from the same function.
    [[nodiscard]] static Callback Bind(void (*function)(Args...)) {
        Callback c;
        if (!function) return c;
        c.invoke_ = &CallFunction;
        c.key_.kind = &typeid(function);
        std::memcpy(c.key_.method.data(), &function, sizeof(function));
        return c;
    }

    // Any other callable; equal only to its own copies.
    template <class F>
        requires(std::is_invocable_v<F&, Args...> && !std::is_same_v<std::decay_t<F>, Callback>)
    [[nodiscard]] static Callback From(F&& callable) {
        Callback c;
        c.stored_ = std::forward<F>(callable);
        if (!c.stored_) return Callback{};
        c.invoke_ = &CallStored;
        c.key_.serial = NextSerial();
        return c;
    }

    // A callback of other arguments that keeps the identity and the guard of `source`: a list
    // that holds callbacks of several argument types stores them all as one type this way and
    // still finds them by the callback they were added with.
    template <class... S, class F>
    [[nodiscard]] static Callback Adapt(const Callback<S...>& source, F&& adapter) {
        Callback c;
        if (!source) return c;
        c.stored_ = std::forward<F>(adapter);
        c.invoke_ = &CallStored;
        c.key_ = source.key_;
        c.guard_ = source.guard_;
        c.guarded_ = source.guarded_;
        return c;
    }

    // Calls the callback unless it is empty or its target object has been destroyed.
    void operator()(Args... args) const {
        if (!IsAlive()) return;
        invoke_(*this, std::forward<Args>(args)...);
    }

    [[nodiscard]] bool IsAlive() const noexcept { return invoke_ && (!guarded_ || guard_); }
    explicit operator bool() const noexcept { return invoke_ != nullptr; }
    // The object the method is called on; null for functions and other callables.
    [[nodiscard]] const void* Target() const noexcept { return key_.target; }
    [[nodiscard]] const CallbackKey& Key() const noexcept { return key_; }

    friend bool operator==(const Callback& a, const Callback& b) noexcept { return a.key_ == b.key_; }

private:
    template <class...>
    friend class Callback;

    using Invoker = void (*)(const Callback&, Args...);

    // Bound methods and functions are called through the bytes kept in the key, so binding
    // one never allocates. Kept out of line: it is reached through a pointer anyway, and once
    // inlined next to a small non-polymorphic target the compiler warns about the virtual-call
    // branch of the method pointer that can never be taken.
    template <class C, class M>
    [[gnu::noinline]] static void CallMember(const Callback& self, Args... args) {
        M method = ReadMethod<M>(self.key_);
        (static_cast<C*>(self.object_)->*method)(std::forward<Args>(args)...);
    }
    static void CallFunction(const Callback& self, Args... args) {
        ReadMethod<void (*)(Args...)>(self.key_)(std::forward<Args>(args)...);
    }
    static void CallStored(const Callback& self, Args... args) { self.stored_(std::forward<Args>(args)...); }

    template <class M>
    static M ReadMethod(const CallbackKey& key) noexcept {
        if constexpr (sizeof(M) == sizeof(key.method)) {
            return std::bit_cast<M>(key.method);
        } else {
            M method;
            std::memcpy(&method, key.method.data(), sizeof(M));
            return method;
        }
    }

    static std::uint64_t NextSerial() noexcept {
        static std::atomic<std::uint64_t> next{0};
        return ++next;
    }

    Invoker invoke_ = nullptr;
    void* object_ = nullptr;
    std::function<void(Args...)> stored_;
    CallbackKey key_;
    Ref<Object> guard_;
    bool guarded_ = false;
};

}  // namespace engine
