#include "engine/core/Object.h"

#include <atomic>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {
std::atomic<int> g_nextInstanceId{0};
}

Object::Object() : instanceId_(++g_nextInstanceId), anchor_(std::make_shared<detail::Anchor>()) {
    anchor_->target = this;
}

Object::~Object() { anchor_->target = nullptr; }

const TypeInfo& Object::StaticType() {
    static const TypeInfo info("engine.Object", "Object", nullptr);
    return info;
}

const TypeInfo& Object::GetType() const { return StaticType(); }

std::string Object::ToString() const { return GetName() + " (" + GetType().FullName() + ")"; }

void Object::Destroy(Object* target, float delay) {
    if (target) Runtime::Current().Destroy(target, delay);
}

void Object::DestroyImmediate(Object* target) {
    if (target) Runtime::Current().DestroyImmediate(target);
}

void Object::DontDestroyOnLoad(Object* target) {
    if (target) Runtime::Current().DontDestroyOnLoad(target);
}

GameObject* Object::Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    if (!original) return nullptr;
    return Runtime::Current().Instantiate(*original, parent, worldPositionStays);
}

}  // namespace engine
