#pragma once
#include <any>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Callback.h"
#include "game/framework/TesselBase/Singleton.h"

namespace YarbBase::DesignPattern {

// The string-topic bus of the game: every callback of a topic is called at once, synchronously.
// Topics and callbacks live for the whole run. A failing callback ends the notification and its
// failure reaches the notifier.
class Observer : public TesselBase::DesignPattern::Singleton<Observer> {
public:
    // The argument is empty for a plain Notify.
    using CallBackObserver = engine::Callback<const std::any&>;

    // Adding a callback equal to one already there changes nothing.
    void AddObserver(std::string_view topicName, CallBackObserver callbackObserver);
    void RemoveObserver(std::string_view topicName, const CallBackObserver& callbackObserver);

    // Calls each callback of the topic in the order they were added. Callbacks added during the
    // notification wait for the next one; callbacks removed during it are not called.
    void Notify(std::string_view topicName);
    template <class OData>
    void Notify(std::string_view topicName, OData Data) {
        if constexpr (std::is_same_v<std::decay_t<OData>, std::any>) NotifyWith(topicName, Data);
        else NotifyWith(topicName, std::any(std::move(Data)));
    }

    // The topic's callbacks, made empty the first time the topic is named.
    std::vector<CallBackObserver>& CreateListObserverForTopic(std::string_view topicName);

private:
    void NotifyWith(std::string_view topicName, const std::any& data);

    std::map<std::string, std::vector<CallBackObserver>, std::less<>> dictObserver;
};

}  // namespace YarbBase::DesignPattern
