/*
 * Keeps a list of callbacks per event id on a single scene component and calls them when that id
 * is posted. Instance creates the component on demand, Awake claims the shared reference or
 * destroys a duplicate's object, and OnDestroy gives the reference up.
 */
#include "game/framework/EventDispatcher/EventDispatcher.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/platform/Log.h"

namespace EventDispatcher {

LUMORA_DEFINE_TYPE(EventDispatcher, "EventDispatcher.EventDispatcher") {}

EventDispatcher* EventDispatcher::Instance() {
    if (!s_instance) {
        engine::GameObject* go = engine::GameObject::Create("Singleton - EventDispatcher");
        s_instance = go->AddComponent<EventDispatcher>();
    }
    return s_instance.Get();
}

bool EventDispatcher::HasInstance() { return static_cast<bool>(s_instance); }

void EventDispatcher::Awake() {
    if (EventDispatcher* existing = s_instance.Get(); existing && existing->gameObject() != gameObject()) {
        engine::Log::Info("An instance of EventDispatcher already exist : " + existing->gameObject()->GetName() +
                          " So destroy this instance : " + gameObject()->GetName());
        engine::Object::Destroy(gameObject());
        return;
    }
    s_instance = this;
}

void EventDispatcher::OnDestroy() {
    // A duplicate destroyed by Awake also ends here, and must not clear the reference held by the
    // real dispatcher.
    if (s_instance.Get() != this) return;
    ClearAllListener();
    s_instance.Reset();
}

void EventDispatcher::RegisterListener(EventID eventID, Callback callback) {
    // The index creates the id's entry even when the callback is empty and nothing gets added.
    auto& callbacks = _listeners[eventID];
    if (callback) callbacks.push_back(std::move(callback));
}

void EventDispatcher::RemoveListener(EventID eventID, const Callback& callback) {
    auto it = _listeners.find(eventID);
    if (it == _listeners.end()) {
        engine::Log::Info("RemoveListener, not found key : " + ::EventDispatcher::ToString(eventID));
        return;
    }
    auto& callbacks = it->second;
    auto last = std::find(callbacks.rbegin(), callbacks.rend(), callback);
    // The search runs backwards, and next(last).base() turns the reverse iterator into a forward
    // one at the same element. With A, B, A stored, removing A erases index 2 and leaves A, B.
    if (last != callbacks.rend()) callbacks.erase(std::next(last).base());
}

void EventDispatcher::PostEvent(EventID eventID, const std::any& param) {
    auto it = _listeners.find(eventID);
    if (it == _listeners.end()) {
        engine::Log::Info("No listeners for this event : " + ::EventDispatcher::ToString(eventID));
        return;
    }
    // Removing the last callback leaves an empty list behind, and it is dropped here at the next
    // post.
    if (it->second.empty()) {
        engine::Log::Info("PostEvent " + ::EventDispatcher::ToString(eventID) + "but no listener remain, Remove this key");
        _listeners.erase(it);
        return;
    }
    // Callbacks may add or remove listeners while they run, which could invalidate iterators into
    // the live vector, so the loop walks a copy.
    const std::vector<Callback> snapshot = it->second;
    for (const auto& callback : snapshot) callback(param);
}

void EventDispatcher::ClearAllListener() { _listeners.clear(); }

}  // namespace EventDispatcher
