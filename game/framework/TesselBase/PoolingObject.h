#pragma once
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldStatic.h"
#include "engine/platform/Log.h"
#include "game/framework/TesselBase/Singleton.h"

namespace TesselBase::Base::DesignPattern {

// An older pool of inactive components keyed by their type's short name.
class PoolingObject : public ::TesselBase::DesignPattern::Singleton<PoolingObject> {
public:
    // A pooled component of the same type name, still inactive, or null when there is none (the
    // caller then makes one). The first call for a type prepares its list.
    template <class Obj>
    Obj* createPooling(const Obj* _Object) {
        if (!_Object) {
            engine::Log::Error("PoolingObject: createPooling called with no object");
            return nullptr;
        }
        auto it = dic_PoolingObject.find(_Object->GetType().ShortName());
        if (it == dic_PoolingObject.end()) {
            dic_PoolingObject.emplace(_Object->GetType().ShortName(), std::vector<engine::Ref<engine::Component>>{});
            return nullptr;
        }
        auto& list = it->second;
        while (!list.empty()) {
            engine::Component* pooled = list.front().Get();
            list.erase(list.begin());
            // Components destroyed with their scene, or of another type of the same short name,
            // are not handed out.
            if (auto* typed = dynamic_cast<Obj*>(pooled); typed && !typed->IsDestroyRequested()) return typed;
        }
        return nullptr;
    }

    // Deactivates and pools the component's object when its type has a list, else destroys it.
    template <class Obj>
    void DestroyPooling(Obj* _Object) {
        if (!_Object || !_Object->gameObject()) {
            engine::Log::Error("PoolingObject: DestroyPooling called with no object");
            return;
        }
        auto it = dic_PoolingObject.find(_Object->GetType().ShortName());
        if (it == dic_PoolingObject.end()) {
            engine::Object::Destroy(_Object->gameObject());
            return;
        }
        _Object->gameObject()->SetActive(false);
        auto& list = it->second;
        engine::Ref<engine::Component> ref(_Object);
        if (std::find(list.begin(), list.end(), ref) == list.end()) list.push_back(ref);
    }

    static inline engine::WorldStatic<std::map<std::string, std::vector<engine::Ref<engine::Component>>, std::less<>>>
        dic_PoolingObject;
};

}  // namespace TesselBase::Base::DesignPattern
