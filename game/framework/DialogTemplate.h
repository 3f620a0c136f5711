#pragma once
#include <functional>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "engine/platform/Log.h"
#include "engine/tween/Tween.h"

namespace engine {
class RectTransform;
}

// The Setup of the template-made dialogs and boxes: one object per class, made from its
// template in the resources folder when first needed and again once its scene has gone.
class DialogTemplate {
public:
    // T on `instance`, made from the template at `path` when `instance` is absent or on its way
    // out. Null, with an error and nothing made, when the template is missing, has no T on its
    // root, or (with needsCanvas) no canvas there.
    template <class T>
    static T* Setup(engine::Ref<engine::GameObject>& instance, std::string_view path, bool needsCanvas = false) {
        engine::GameObject* go = Instance(instance, path, T::StaticType(), needsCanvas);
        if (!go) return nullptr;
        T* component = go->GetComponent<T>();
        if (!component) engine::Log::Error(go->ToString() + " has lost its " + T::StaticType().FullName(), go);
        return component;
    }

    // The pop-in of a dialog's or box's main panel: from scale 0 to 1 in 0.5 s with the back-out
    // ease, on unscaled time so it also runs while the game is paused. A pop-in still running from
    // an earlier showing would fight the new one over the scale, so it is replaced.
    static void PopIn(engine::RectTransform* panel, engine::Tween& running, std::function<void()> onDone);

private:
    static engine::GameObject* Instance(engine::Ref<engine::GameObject>& instance, std::string_view path,
                                        const engine::TypeInfo& type, bool needsCanvas);
};
