#pragma once
#include <any>
#include <map>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Callback.h"
#include "game/framework/EventDispatcher/EventID.h"

namespace EventDispatcher {

// An enum-keyed bus that lives on an object of the scene it was first used in, and goes away
// with that scene, listeners and all. A failing listener ends the post and its failure reaches
// the poster.
class EventDispatcher : public engine::MonoBehaviour {
    LUMORA_OBJECT(EventDispatcher, engine::MonoBehaviour)
public:
    using Callback = engine::Callback<const std::any&>;

    // The dispatcher, made on a new object when there is none.
    static EventDispatcher* Instance();
    [[nodiscard]] static bool HasInstance();

    // The same callback added twice runs twice per post.
    void RegisterListener(EventID eventID, Callback callback);
    // Removes the most recently added equal callback.
    void RemoveListener(EventID eventID, const Callback& callback);
    // Calls the id's callbacks in the order they were added; those added or removed meanwhile
    // take effect from the next post.
    void PostEvent(EventID eventID, const std::any& param = {});
    void ClearAllListener();

    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<EventDispatcher> s_instance;
    std::map<EventID, std::vector<Callback>> _listeners;
};

}  // namespace EventDispatcher
