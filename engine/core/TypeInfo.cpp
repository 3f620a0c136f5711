#include "engine/core/TypeInfo.h"

#include <map>
#include <mutex>

#include "engine/core/Component.h"

namespace engine {

TypeInfo::TypeInfo(std::string fullName, std::string shortName, const TypeInfo* base)
    : fullName_(std::move(fullName)), shortName_(std::move(shortName)), base_(base) {}

bool TypeInfo::IsA(const TypeInfo& other) const noexcept {
    for (const TypeInfo* t = this; t; t = t->base_)
        if (t == &other) return true;
    return false;
}

bool TypeInfo::IsExactTypeOf(const Object& object) const noexcept {
    return native_ && typeid(object) == *native_;
}

void TypeInfo::SetNativeType(const std::type_info& type, detail::FrameCallbacks own) noexcept {
    native_ = &type;
    callbacks_ = own;
    if (base_) {
        // An override may sit in a base whose member this class cannot name (private there).
        callbacks_.update = callbacks_.update || base_->UsesUpdate();
        callbacks_.lateUpdate = callbacks_.lateUpdate || base_->UsesLateUpdate();
    }
}

bool TypeInfo::IsComponent() const noexcept { return IsA(Component::StaticType()); }

const std::vector<const FieldInfo*>& TypeInfo::AllFields() const {
    std::call_once(allFieldsOnce_, [this] {
        std::vector<const TypeInfo*> chain;
        for (const TypeInfo* t = this; t; t = t->base_) chain.push_back(t);
        for (auto it = chain.rbegin(); it != chain.rend(); ++it)
            for (const auto& f : (*it)->fields) allFields_.push_back(&f);
    });
    return allFields_;
}

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    for (const TypeInfo* t = this; t; t = t->base_)
        for (const auto& f : t->fields)
            if (f.name == name) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view name) const {
    for (const TypeInfo* t = this; t; t = t->base_)
        for (const auto& m : t->methods)
            if (m.name == name) return &m;
    return nullptr;
}

std::unique_ptr<Object> TypeInfo::CreateObject() const { return factory_ ? factory_() : nullptr; }

std::unique_ptr<Component> TypeInfo::CreateComponent() const {
    if (!factory_ || !IsComponent()) return nullptr;
    return std::unique_ptr<Component>(static_cast<Component*>(factory_().release()));
}

namespace {
struct Registry {
    std::mutex mutex;
    std::map<std::string, const TypeInfo*, std::less<>> byName;
    std::vector<const TypeInfo*> all;
};
Registry& TheRegistry() {
    static Registry r;
    return r;
}
}  // namespace

void TypeRegistry::Add(const TypeInfo& type) {
    auto& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    r.byName[type.FullName()] = &type;
    // A short name shared by two types stays with the first; content then names the full one.
    r.byName.emplace(type.ShortName(), &type);
    r.all.push_back(&type);
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    auto& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    return r.all;
}

}  // namespace engine
