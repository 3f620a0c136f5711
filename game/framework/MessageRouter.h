#pragma once
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/async/Routine.h"
#include "engine/core/Callback.h"
#include "game/framework/IMultiSceneSingleton.h"
#include "game/framework/TypeFullName.h"

namespace Quenby {

// Delivers message records to the handlers registered for the record's exact type, in the
// order they were added. A handler that fails is logged and ends that raise; nothing reaches
// the code that raised the message.
class MessageRouter : public IMultiSceneSingleton {
public:
    // The handler's callback takes the message as an untyped pointer, so that one list type
    // serves every message type; it keeps the identity of the callback it was added with.
    struct MessageHandler {
        const void* Target = nullptr;
        engine::Callback<const void*> Delegate;
    };

    template <class T>
    void AddHandler(engine::Callback<const T&> callback) {
        if (!callback) return;
        auto& list = handlers[typeid(T)];
        for (const auto& h : list)
            if (h.Delegate.Key() == callback.Key()) return;
        const void* target = callback.Target();
        auto erased = engine::Callback<const void*>::Adapt(
            callback, [cb = callback](const void* message) { cb(*static_cast<const T*>(message)); });
        list.push_back(MessageHandler{target, std::move(erased)});
    }

    // Removes the equal handler; while a message is being raised the removal waits for the raise
    // to end, so the handler still gets the message under way.
    template <class T>
    void RemoveHandler(const engine::Callback<const T&>& callback) {
        RemoveHandler(typeid(T), callback.Key());
    }

    // Delivers the message to the handlers of its exact runtime type; handlers of its base
    // types are not called.
    template <class M>
    void RaiseMessage(const M& msg) {
        const void* complete = &msg;
        const std::type_info* info = &typeid(M);
        if constexpr (std::is_polymorphic_v<M>) {
            complete = dynamic_cast<const void*>(&msg);
            info = &typeid(msg);
        }
        Raise(std::type_index(*info), complete, [info] { return DottedTypeName(*info); });
    }

    // Drops every handler of every message type.
    void Reset();

    // Waits one frame and ends; kept for the locator's multi-scene contract.
    engine::Routine HandleNewSceneLoaded() override;

    [[nodiscard]] bool isRaising() const noexcept { return raiseDepth > 0; }

private:
    void RemoveHandler(std::type_index type, const engine::CallbackKey& key);
    void Raise(std::type_index type, const void* message, const std::function<std::string()>& describe);
    void RemoveNow(std::type_index type, const engine::CallbackKey& key);
    void ApplyPendingRemovals();

    std::map<std::type_index, std::vector<MessageHandler>> handlers;
    std::vector<std::pair<std::type_index, engine::CallbackKey>> pendingRemovals;
    // A depth rather than a flag, so that a raise from inside a handler keeps removals deferred
    // until the outermost raise ends.
    int raiseDepth = 0;
};

}  // namespace Quenby
