/*
 * Forwards calls to EventDispatcher::Instance(), leaving the component argument unread, so a null
 * one makes no difference.
 */
#pragma once
#include <any>

#include "engine/core/Component.h"
#include "game/framework/EventDispatcher/EventDispatcher.h"

namespace EventDispatcher {

// Dispatcher calls from any component; the component only anchors the call.
class EventDispatcherExtension {
public:
    static void RegisterListener(const engine::Component*, EventID eventID, EventDispatcher::Callback callback) {
        EventDispatcher::Instance()->RegisterListener(eventID, std::move(callback));
    }
    static void PostEvent(const engine::Component*, EventID eventID, const std::any& param) {
        EventDispatcher::Instance()->PostEvent(eventID, param);
    }
    // Listeners get an empty std::any here, and a std::any_cast to a value type throws on it.
    static void PostEvent(const engine::Component*, EventID eventID) { EventDispatcher::Instance()->PostEvent(eventID); }
    // Instance() makes a dispatcher when none exists, even for a removal; HasInstance() tells
    // beforehand.
    static void RemoveListener(const engine::Component*, EventID eventID, const EventDispatcher::Callback& callback) {
        EventDispatcher::Instance()->RemoveListener(eventID, callback);
    }
};

}  // namespace EventDispatcher
