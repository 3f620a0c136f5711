#pragma once
#include <utility>

#include "engine/core/Runtime.h"

namespace engine {

// Game state that reads like a static but belongs to the current world: every world starts
// from the initial value, so a new world (a test, a restart) starts clean. Declared where the
// static was (`static inline WorldStatic<std::vector<X>> items;`) and used with the same syntax:
// `Owner::items.push_back(x)`, `for (auto& i : Owner::items)`, `Owner::items.size()`.
template <class T>
class WorldStatic {
public:
    WorldStatic() = default;
    explicit WorldStatic(T initial) : initial_(std::move(initial)) {}
    WorldStatic(const WorldStatic&) = delete;
    WorldStatic& operator=(const WorldStatic&) = delete;

    [[nodiscard]] T& Get() const {
        Runtime& rt = Runtime::Current();
        if (cachedSerial_ != rt.serial()) {
            cached_ = &rt.Slot<T>(this, initial_);
            cachedSerial_ = rt.serial();
        }
        return *cached_;
    }
    operator T&() const { return Get(); }
    T* operator->() const { return &Get(); }
    T& operator*() const { return Get(); }
    // Also from a braced list: `Owner::order = {1, 2, 3};`.
    WorldStatic& operator=(T value) {
        Get() = std::move(value);
        return *this;
    }
    template <class U>
    WorldStatic& operator=(U&& value) {
        Get() = std::forward<U>(value);
        return *this;
    }

    // The container members the game uses, forwarded so call sites keep their syntax. Each is
    // offered only where T has it, so that a number reads as a number to generic code (tests'
    // printers look for begin() to decide whether a value is a container).
    auto begin() const requires requires(T& t) { t.begin(); } { return Get().begin(); }
    auto end() const requires requires(T& t) { t.end(); } { return Get().end(); }
    auto size() const requires requires(T& t) { t.size(); } { return Get().size(); }
    bool empty() const requires requires(T& t) { t.empty(); } { return Get().empty(); }
    void clear() const requires requires(T& t) { t.clear(); } { Get().clear(); }
    decltype(auto) front() const requires requires(T& t) { t.front(); } { return Get().front(); }
    decltype(auto) back() const requires requires(T& t) { t.back(); } { return Get().back(); }
    template <class I>
    decltype(auto) operator[](I&& index) const {
        return Get()[std::forward<I>(index)];
    }
    template <class... A>
    decltype(auto) emplace_back(A&&... args) const {
        return Get().emplace_back(std::forward<A>(args)...);
    }
    template <class V>
    void push_back(V&& value) const {
        Get().push_back(std::forward<V>(value));
    }
    template <class... A>
    decltype(auto) erase(A&&... args) const {
        return Get().erase(std::forward<A>(args)...);
    }
    template <class K>
    auto find(const K& key) const {
        return Get().find(key);
    }
    template <class K>
    auto count(const K& key) const {
        return Get().count(key);
    }
    template <class... A>
    auto emplace(A&&... args) const {
        return Get().emplace(std::forward<A>(args)...);
    }

    // The members of a static event (engine::Event) that belongs to the world.
    template <class... A>
    decltype(auto) Add(A&&... args) const {
        return Get().Add(std::forward<A>(args)...);
    }
    template <class... A>
    decltype(auto) Remove(A&&... args) const {
        return Get().Remove(std::forward<A>(args)...);
    }
    template <class... A>
    decltype(auto) Invoke(A&&... args) const {
        return Get().Invoke(std::forward<A>(args)...);
    }

    // Compares the current world's value, so `Owner::values == expected` reads as before.
    friend bool operator==(const WorldStatic& a, const T& b) { return a.Get() == b; }

private:
    T initial_{};
    // The last world's slot, found again only when the current world changes.
    mutable unsigned long long cachedSerial_ = 0;
    mutable T* cached_ = nullptr;
};

}  // namespace engine
