#include "engine/core/Object.h"

#include <atomic>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {
std::atomic<int> g_nextInstanceId{0};
}

Object::Object() : instanceId_(++g_nextInstanceId) {}

Object::~Object() { ReleaseHandles(); }

const std::shared_ptr<detail::Anchor>& Object::Anchor() const {
    if (!anchor_) {
        anchor_ = std::make_shared<detail::Anchor>();
        if (!handlesReleased_) anchor_->target = const_cast<Object*>(this);
    }
    return anchor_;
}

void Object::ReleaseHandles() noexcept {
    handlesReleased_ = true;
    if (anchor_) anchor_->target = nullptr;
}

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
