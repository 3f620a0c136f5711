#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Callback.h"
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
    bool ReadJson(const JsonNode& value, ReadContext& context);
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
    UIEvent() = default;
    // A copy takes the persistent listeners only, as a copied object does.
    UIEvent(const UIEvent& other) : UIEventBase(other) {}
    UIEvent& operator=(const UIEvent& other) {
        UIEventBase::operator=(other);
        return *this;
    }

    // A plain callable; the returned id removes it.
    int AddListener(std::function<void(Args...)> handler) {
        return AddListener(Callback<Args...>::From(std::move(handler)));
    }

    // A comparable callback; the returned id or an equal callback removes it. An empty one is
    // not added and gets id 0.
    int AddListener(Callback<Args...> callback) {
        if (!callback) return 0;
        auto l = std::make_shared<Listener>();
        l->id = ++nextId_;
        l->callback = std::move(callback);
        listeners_.push_back(std::move(l));
        return nextId_;
    }

    template <class C, class... P>
    int AddListener(C* object, void (C::*method)(P...)) {
        static_assert(std::is_invocable_v<void (C::*)(P...), C*, Args...>);
        return AddListener(Callback<Args...>::Bind(object, method));
    }

    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const auto& l) {
            if (l->id != id) return false;
            l->live = false;
            return true;
        });
    }

    // Removes every listener equal to the callback.
    void RemoveListener(const Callback<Args...>& callback) {
        if (!callback) return;
        std::erase_if(listeners_, [&callback](const auto& l) {
            if (!(l->callback == callback)) return false;
            l->live = false;
            return true;
        });
    }

    template <class C, class... P>
    void RemoveListener(C* object, void (C::*method)(P...)) {
        RemoveListener(Callback<Args...>::Bind(object, method));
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
            if (!l->live || !l->callback.IsAlive()) continue;
            try {
                l->callback(args...);
            } catch (const std::exception& e) {
                ReportListenerFailure(e.what());
            } catch (...) {
                ReportListenerFailure("unknown exception");
            }
        }
    }

private:
    struct Listener {
        int id = 0;
        Callback<Args...> callback;
        bool live = true;
    };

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
