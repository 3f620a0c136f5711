#pragma once
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"

namespace engine {

// The part of a UI event that content sets: persistent listeners, each a target object (a game
// object or one of its components) and the name of a method its type declares as bindable,
// with an optional fixed argument. Written in documents as
// [{"target": {"ref": id}, "method": "OnClickShowHint", "argument": 3}].
class UIEventBase {
public:
    UIEventBase();
    ~UIEventBase();
    UIEventBase(const UIEventBase& other);
    UIEventBase& operator=(const UIEventBase& other);

    [[nodiscard]] int GetPersistentEventCount() const noexcept { return static_cast<int>(persistent_.size()); }
    [[nodiscard]] std::string GetPersistentMethodName(int index) const;
    [[nodiscard]] Object* GetPersistentTarget(int index) const;
    // Binds a method by name, as a document would.
    void AddPersistentListener(Object* target, std::string method);

    // Field reflection (copy with references remapped, read, write).
    void CopyFrom(const UIEventBase& source, const CloneContext& context);
    bool ReadJson(const Json& value, ReadContext& context);
    void WriteJson(Json& out, WriteContext& context) const;

protected:
    void InvokePersistent();
    void InvokePersistent(bool value);
    void InvokePersistent(int value);
    void InvokePersistent(float value);
    void InvokePersistent(const std::string& value);
    void InvokePersistent(Vector2 value);
    static void ReportListenerFailure(const char* what);

private:
    struct Persistent;
    void InvokeWith(const Json* dynamicArgument);
    std::vector<std::shared_ptr<Persistent>> persistent_;
};

// A UI event (a button's click, a toggle's value change). Persistent listeners run first, then
// runtime listeners in the order they were added. A listener bound from (object, member
// function) equals any other bound from the same pair, so RemoveListener then AddListener
// leaves exactly one copy. A bound engine object that has been destroyed is skipped.
template <class... Args>
class UIEvent : public UIEventBase {
public:
    using Callback = std::function<void(Args...)>;

    UIEvent() = default;
    // A copy takes the persistent listeners only, as a copied object does.
    UIEvent(const UIEvent& other) : UIEventBase(other) {}
    UIEvent& operator=(const UIEvent& other) {
        UIEventBase::operator=(other);
        return *this;
    }

    // A plain callback; the returned id removes it.
    int AddListener(Callback callback) {
        auto l = std::make_shared<Listener>();
        l->id = ++nextId_;
        l->fn = std::move(callback);
        listeners_.push_back(std::move(l));
        return nextId_;
    }

    template <class C, class... P>
    int AddListener(C* object, void (C::*method)(P...)) {
        static_assert(std::is_invocable_v<void (C::*)(P...), C*, Args...>);
        if (!object) return 0;
        auto l = std::make_shared<Listener>();
        l->id = ++nextId_;
        l->key = KeyOf(object, method);
        if constexpr (std::is_base_of_v<Object, C>) {
            l->guard = Ref<Object>(static_cast<Object*>(object));
            l->guarded = true;
        }
        l->fn = [object, method](Args... args) { (object->*method)(args...); };
        listeners_.push_back(std::move(l));
        return nextId_;
    }

    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const auto& l) {
            if (l->id != id) return false;
            l->live = false;
            return true;
        });
    }

    template <class C, class... P>
    void RemoveListener(C* object, void (C::*method)(P...)) {
        MethodKey key = KeyOf(object, method);
        std::erase_if(listeners_, [&key](const auto& l) {
            if (!(l->key == key)) return false;
            l->live = false;
            return true;
        });
    }

    // Removes the runtime listeners; persistent ones belong to the content and stay.
    void RemoveAllListeners() {
        for (auto& l : listeners_) l->live = false;
        listeners_.clear();
    }

    [[nodiscard]] int listenerCount() const noexcept { return static_cast<int>(listeners_.size()); }

    void Invoke(Args... args) {
        if constexpr (sizeof...(Args) == 1) InvokePersistentArgument(args...);
        else InvokePersistent();
        if (listeners_.empty()) return;
        auto snapshot = listeners_;
        for (auto& l : snapshot) {
            if (!l->live) continue;
            if (l->guarded && !l->guard) continue;
            try {
                l->fn(args...);
            } catch (const std::exception& e) {
                ReportListenerFailure(e.what());
            } catch (...) {
                ReportListenerFailure("unknown exception");
            }
        }
    }

private:
    struct MethodKey {
        const void* object = nullptr;
        const std::type_info* type = nullptr;
        std::array<unsigned char, 32> bytes{};
        bool operator==(const MethodKey& o) const {
            return object && object == o.object && type && o.type && *type == *o.type && bytes == o.bytes;
        }
    };
    struct Listener {
        int id = 0;
        Callback fn;
        MethodKey key;
        Ref<Object> guard;
        bool guarded = false;
        bool live = true;
    };

    template <class C, class M>
    static MethodKey KeyOf(C* object, M method) {
        static_assert(sizeof(M) <= 32);
        MethodKey k;
        k.object = static_cast<const void*>(object);
        k.type = &typeid(M);
        std::memcpy(k.bytes.data(), &method, sizeof(M));
        return k;
    }

    template <class A>
    void InvokePersistentArgument(const A& a) {
        using D = std::decay_t<A>;
        if constexpr (std::is_same_v<D, bool>) InvokePersistent(a);
        else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>) InvokePersistent(static_cast<int>(a));
        else if constexpr (std::is_floating_point_v<D>) InvokePersistent(static_cast<float>(a));
        else if constexpr (std::is_convertible_v<const D&, std::string>) InvokePersistent(std::string(a));
        else if constexpr (std::is_same_v<D, Vector2>) InvokePersistent(a);
        else InvokePersistent();
    }

    std::vector<std::shared_ptr<Listener>> listeners_;
    int nextId_ = 0;
};

}  // namespace engine
