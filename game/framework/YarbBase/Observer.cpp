/*
 * Keeps a list of callbacks per topic name and calls them in the order they were added. Adding,
 * removing and notifying all fetch the list through CreateListObserverForTopic, so using an
 * unknown topic creates it with an empty list.
 */
#include "game/framework/YarbBase/Observer.h"

#include <algorithm>

namespace YarbBase::DesignPattern {

std::vector<Observer::CallBackObserver>& Observer::CreateListObserverForTopic(std::string_view topicName) {
    auto it = dictObserver.find(topicName);
    if (it == dictObserver.end()) it = dictObserver.emplace(std::string(topicName), std::vector<CallBackObserver>{}).first;
    return it->second;
}

void Observer::AddObserver(std::string_view topicName, CallBackObserver callbackObserver) {
    auto& callbacks = CreateListObserverForTopic(topicName);
    if (!callbackObserver) return;
    // A callback equal to one already listed is ignored, so each runs once per notification.
    if (std::find(callbacks.begin(), callbacks.end(), callbackObserver) != callbacks.end()) return;
    callbacks.push_back(std::move(callbackObserver));
}

void Observer::RemoveObserver(std::string_view topicName, const CallBackObserver& callbackObserver) {
    auto& callbacks = CreateListObserverForTopic(topicName);
    auto it = std::find(callbacks.begin(), callbacks.end(), callbackObserver);
    if (it != callbacks.end()) callbacks.erase(it);
}

void Observer::Notify(std::string_view topicName) { NotifyWith(topicName, std::any()); }

void Observer::NotifyWith(std::string_view topicName, const std::any& data) {
    // The topic's vector lives as long as the observer (topics are never removed), so it can be
    // re-read after each callback to see removals made by the callbacks.
    auto& callbacks = CreateListObserverForTopic(topicName);
    // Iterating a copy lets callbacks add or remove observers meanwhile. If A removes B while both
    // are in the snapshot, B is skipped; a newly added C waits for the next notification.
    const std::vector<CallBackObserver> snapshot = callbacks;
    for (const auto& callback : snapshot) {
        if (std::find(callbacks.begin(), callbacks.end(), callback) == callbacks.end()) continue;
        callback(data);
    }
}

}  // namespace YarbBase::DesignPattern
