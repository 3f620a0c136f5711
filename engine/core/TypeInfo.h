#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/JsonNode.h"

namespace engine {

class Object;
class Component;
class TypeInfo;

// Copying a tree (Instantiate): references into the copied tree go to the copies,
// references outside it stay as they are.
class CloneContext {
public:
    virtual ~CloneContext() = default;
    [[nodiscard]] virtual Object* Remap(Object* original) const = 0;
};

// Reading fields from a document. References resolve after every object of the document
// exists, so a reference field hands over a setter that the reader calls later.
class ReadContext {
public:
    virtual ~ReadContext() = default;
    virtual void Error(const std::string& message) = 0;
    // `value` is {"ref": id[, "component": type]}, {"template": path} or {"asset": name}.
    virtual void ResolveObject(const JsonNode& value, const TypeInfo& expected,
                               std::function<void(Object*)> assign) = 0;
    // Path of the value being read, for error messages ("objects[2].components[0].fields.speed").
    virtual void PushPath(std::string segment) = 0;
    virtual void PopPath() = 0;
};

class WriteContext {
public:
    virtual ~WriteContext() = default;
    // Writes a reference: a local id, a template path or an asset name; null for none.
    [[nodiscard]] virtual Json ReferenceTo(const Object* target) = 0;
};

struct FieldInfo {
    std::string name;
    std::function<void(Object& dst, const Object& src, const CloneContext&)> copy;
    std::function<bool(Object& obj, const JsonNode& value, ReadContext&)> read;
    std::function<void(const Object& obj, Json& out, WriteContext&)> write;
};

// A method that content can bind by name (button listeners, animation events). It takes no
// argument or one, given as JSON by the binding (or by the invoking event).
struct MethodInfo {
    std::string name;
    int arity = 0;
    std::function<void(Object& obj, const Json* argument)> invoke;
};

namespace detail {
// Which per-frame callbacks a type overrides, read from the class itself when it registers.
struct FrameCallbacks {
    bool update = false;
    bool lateUpdate = false;
};
}  // namespace detail

class TypeInfo {
public:
    TypeInfo(std::string fullName, std::string shortName, const TypeInfo* base);

    [[nodiscard]] const std::string& FullName() const noexcept { return fullName_; }
    [[nodiscard]] const std::string& ShortName() const noexcept { return shortName_; }
    [[nodiscard]] const TypeInfo* Base() const noexcept { return base_; }
    [[nodiscard]] bool IsA(const TypeInfo& other) const noexcept;
    [[nodiscard]] bool IsComponent() const noexcept;

    // Own and inherited fields, base fields first; gathered once, at the first call after the
    // type's declaration is complete.
    [[nodiscard]] const std::vector<const FieldInfo*>& AllFields() const;
    [[nodiscard]] const FieldInfo* FindField(std::string_view name) const;
    [[nodiscard]] const MethodInfo* FindMethod(std::string_view name) const;

    // Creates a fresh component of this type; null for abstract and non-component types.
    [[nodiscard]] std::unique_ptr<Component> CreateComponent() const;
    [[nodiscard]] bool CanCreate() const noexcept { return static_cast<bool>(factory_); }

    // Whether the type (or a registered base) overrides Update / LateUpdate; only those join the
    // frame's update passes.
    [[nodiscard]] bool UsesUpdate() const noexcept { return callbacks_.update; }
    [[nodiscard]] bool UsesLateUpdate() const noexcept { return callbacks_.lateUpdate; }
    // True when `object` is of exactly this type, not of an unregistered class derived from it.
    [[nodiscard]] bool IsExactTypeOf(const Object& object) const noexcept;
    // Set once, at registration: the class's own overrides, merged with its base's.
    void SetNativeType(const std::type_info& type, detail::FrameCallbacks own) noexcept;

    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    std::function<std::unique_ptr<Object>()> factory_;
    // Creates a fresh object of this type (any reflected type with a default constructor).
    [[nodiscard]] std::unique_ptr<Object> CreateObject() const;

private:
    mutable std::once_flag allFieldsOnce_;
    mutable std::vector<const FieldInfo*> allFields_;
    std::string fullName_;
    std::string shortName_;
    const TypeInfo* base_;
    const std::type_info* native_ = nullptr;
    detail::FrameCallbacks callbacks_;
};

// Types that content may name, by full or short name.
class TypeRegistry {
public:
    static void Add(const TypeInfo& type);
    [[nodiscard]] static const TypeInfo* Find(std::string_view name);
    [[nodiscard]] static std::vector<const TypeInfo*> All();
};

}  // namespace engine
