#pragma once
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "engine/platform/Log.h"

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

private:
    static engine::GameObject* Instance(engine::Ref<engine::GameObject>& instance, std::string_view path,
                                        const engine::TypeInfo& type, bool needsCanvas);
};
