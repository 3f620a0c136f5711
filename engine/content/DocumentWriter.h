#pragma once
#include <string>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/core/TypeInfo.h"

namespace engine {

class GameObject;

// Writes a live object tree in the content object format through the same reflection the reader
// uses (debug dumps, saving generated content). References inside the tree become {"ref"},
// cached templates {"template"}, named assets {"asset"}; anything else {"instanceID"}, which the
// reader refuses, so an outside reference is never silently rebound.
class DocumentWriter final : public WriteContext {
public:
    [[nodiscard]] static Json Write(const GameObject& root);
    // The reflected fields of one object (data assets).
    [[nodiscard]] static Json WriteFields(const Object& object);

    [[nodiscard]] Json ReferenceTo(const Object* target) override;

private:
    void AssignIds(const GameObject& go);
    Json WriteObject(const GameObject& go);
    Json FieldsOf(const Object& object);

    std::unordered_map<const Object*, std::string> ids_;
};

}  // namespace engine
