/*
 * Turns a live object tree into JSON by walking it recursively and letting the reflected fields of
 * each object write themselves, with the writer passed along as their context. The whole tree is
 * numbered before the first field is written, so a field can refer to an object that comes later
 * in the walk. ReferenceTo looks a target up in those numbers first and then tries template paths
 * and asset names. Each static call uses a fresh writer, so ids hold within one result.
 */
#include "engine/content/DocumentWriter.h"

#include "engine/content/Assets.h"
#include "engine/content/Resources.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

Json DocumentWriter::Write(const GameObject& root) {
    DocumentWriter w;
    w.AssignIds(root);
    Json doc = Json::object();
    doc["objects"] = Json::array({w.WriteObject(root)});
    return doc;
}

// No ids are assigned here, so a reference to a game object or component cannot become {"ref"}.
Json DocumentWriter::WriteFields(const Object& object) {
    DocumentWriter w;
    return w.FieldsOf(object);
}

// A parent is numbered before its children: a root with children A and B, where A has a child C,
// gives root 1, A 2, C 3 and B 4.
void DocumentWriter::AssignIds(const GameObject& go) {
    ids_.emplace(&go, std::to_string(ids_.size() + 1));
    for (const auto& child : go.Children()) AssignIds(*child);
}

Json DocumentWriter::FieldsOf(const Object& object) {
    Json fields = Json::object();
    for (const FieldInfo* f : object.GetType().AllFields()) f->write(object, fields, *this);
    return fields;
}

Json DocumentWriter::WriteObject(const GameObject& go) {
    Json out = Json::object();
    out["id"] = ids_.at(&go);
    out["name"] = go.GetName();
    out["active"] = go.activeSelf();
    out["tag"] = go.tag();
    out["layer"] = go.layer();
    const TypeInfo* rect = TypeRegistry::Find("engine.RectTransform");
    bool isRect = rect && go.transform()->GetType().IsA(*rect);
    out[isRect ? "rect" : "transform"] = FieldsOf(*go.transform());
    Json comps = Json::array();
    for (const auto& c : go.Components()) {
        // The transform already stands under its own key above.
        if (c.get() == go.transform() || c->IsDestroyRequested()) continue;
        Json entry = Json::object();
        entry["type"] = c->GetType().FullName();
        entry["enabled"] = c->enabled();
        entry["fields"] = FieldsOf(*c);
        comps.push_back(std::move(entry));
    }
    out["components"] = std::move(comps);
    Json kids = Json::array();
    for (const auto& child : go.Children()) kids.push_back(WriteObject(*child));
    out["children"] = std::move(kids);
    return out;
}

Json DocumentWriter::ReferenceTo(const Object* target) {
    if (!target) return nullptr;
    const GameObject* owner = dynamic_cast<const GameObject*>(target);
    const Component* comp = owner ? nullptr : dynamic_cast<const Component*>(target);
    if (comp) owner = comp->gameObject();
    if (owner) {
        if (auto it = ids_.find(owner); it != ids_.end()) {
            Json ref = {{"ref", it->second}};
            if (comp) ref["component"] = comp->GetType().FullName();
            return ref;
        }
        // A template path names a root, so an object below its root falls through to the asset
        // name.
        const GameObject* root = owner;
        while (root->parent()) root = root->parent();
        if (root == owner) {
            std::string path = Resources::PathOf(root);
            if (!path.empty()) return {{"template", path}};
        }
    }
    std::string name = Assets::NameOf(target);
    if (!name.empty()) return {{"asset", name}};
    return {{"instanceID", target->GetInstanceID()}};
}

}  // namespace engine
