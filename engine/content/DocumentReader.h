#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/JsonDocument.h"
#include "engine/core/TypeInfo.h"

namespace engine {

class GameObject;
class Object;

// Reads the content object format into live objects through each type's reflection:
//   {"objects": [{"id", "name", "active", "tag", "layer", "transform" | "rect",
//                 "components": [{"type", "enabled", "fields"}], "children": [...]}]}
// Ids are local to the document. References ({"ref"}, {"template"}, {"asset"}) resolve once
// every object of the document exists. Each fault is logged once as an error naming the file and
// the JSON path; a document with any fault yields nothing (a scene fails, a template is absent).
class DocumentReader final : public ReadContext {
public:
    // Bounds checked while parsing, so that a hostile or broken document fails cleanly instead of
    // exhausting the stack (deep nesting) or memory (millions of tiny values). Shipped content
    // stays far below them.
    struct Limits {
        int maxDepth = 128;
        std::size_t maxValues = 1'000'000;
        std::size_t maxStringBytes = std::size_t{1} << 20;
    };

    // Where {"template"} and {"asset"} references come from; unset members use the resources
    // folder and the asset manifest. Bundles put their own contents first.
    struct Sources {
        std::function<Object*(const std::string& path)> templateByPath;
        std::function<Object*(const std::string& name)> assetByName;
    };

    explicit DocumentReader(std::string fileName, Sources sources = {});

    // Parses JSON text; on a syntax error or a broken limit logs it (file, byte offset or JSON
    // path) and returns nothing.
    [[nodiscard]] static std::optional<JsonDocument> Parse(std::string_view text, const std::string& fileName);
    // The same without logging, for worker threads: on failure `error` holds the line Parse logs.
    [[nodiscard]] static std::optional<JsonDocument> TryParse(std::string_view text, const std::string& fileName,
                                                              std::string& error, const Limits& limits);
    [[nodiscard]] static std::optional<JsonDocument> TryParse(std::string_view text, const std::string& fileName,
                                                              std::string& error) {
        return TryParse(text, fileName, error, Limits{});
    }
    // The same, the document keeping the text it was read from, so that its strings are not
    // copied: a large file then costs about its own size, not twice it.
    [[nodiscard]] static std::optional<JsonDocument> TryParseKeeping(std::string text, const std::string& fileName,
                                                                     std::string& error, const Limits& limits);
    [[nodiscard]] static std::optional<JsonDocument> TryParseKeeping(std::string text, const std::string& fileName,
                                                                     std::string& error) {
        return TryParseKeeping(std::move(text), fileName, error, Limits{});
    }
    [[nodiscard]] static std::optional<JsonDocument> ParseKeeping(std::string text, const std::string& fileName);

    // A template document: exactly one root object, built loose and dormant.
    [[nodiscard]] std::unique_ptr<GameObject> ReadTemplate(const JsonNode& document);
    // A scene document: its root objects land in the scene under construction.
    [[nodiscard]] bool ReadScene(const JsonNode& document);
    // Reflected fields of a plain object (data assets, manifest assets); `fields` is an object.
    [[nodiscard]] bool ReadFields(Object& target, const JsonNode& fields);
    // The same from values of the JSON library (documents built in code, such as a writer's).
    [[nodiscard]] std::unique_ptr<GameObject> ReadTemplate(const Json& document);

    [[nodiscard]] const std::vector<std::string>& errors() const noexcept { return errors_; }
    [[nodiscard]] const std::string& fileName() const noexcept { return fileName_; }

    // ReadContext
    void Error(const std::string& message) override;
    void ResolveObject(const JsonNode& value, const TypeInfo& expected, std::function<void(Object*)> assign) override;
    void PushPath(std::string segment) override;
    void PopPath() override;

private:
    // Parses `text`, which `quick` may keep; the quick reader first, then the general parser.
    static std::optional<JsonDocument> Read(JsonDocument quick, std::string_view text, const std::string& fileName,
                                            std::string& error, const Limits& limits);

    // A reference waiting for every object of the document. The usual forms ({"ref": id},
    // with or without "component", {"template": path}, {"asset": name}) keep only their names;
    // anything else keeps a copy of its value, to be reported when it resolves.
    struct Pending {
        enum class Kind { Ref, Template, Asset, Other };
        Kind kind;
        std::string key;        // the id, path or asset name
        std::string component;  // the "component" of a {"ref"}, when given
        bool hasComponent = false;
        Json value;  // only for Kind::Other, kept to be reported when it resolves
        const TypeInfo* expected;
        std::function<void(Object*)> assign;
        // Where the reference stood, as a span of pathText_ (kept for its error messages).
        size_t pathStart;
        size_t pathLength;
    };

    // Path segments without building a temporary string for each one.
    void PushLiteral(std::string_view segment);
    void PushKey(std::string_view key);
    void PushIndex(std::size_t index, std::string_view before = {});

    GameObject* ReadObject(const JsonNode& j, GameObject* parent, bool sceneRoot, std::unique_ptr<GameObject>* looseRoot);
    void ReadTransform(GameObject& go, const JsonNode& fields);
    void ReadComponent(GameObject& go, const JsonNode& j);
    void ReadFieldSet(Object& target, const TypeInfo& type, const JsonNode& fields);
    void ResolvePending();
    Object* Resolve(const Json& value, const TypeInfo& expected);
    Object* Resolve(const Pending& p);
    Object* NarrowTo(GameObject* go, const TypeInfo& expected, const std::string* component);
    Object* Narrow(Object* found, const TypeInfo& expected, const Json& value);
    bool ReadObjectsList(const JsonNode& document, const JsonNode*& list);

    std::string fileName_;
    Sources sources_;
    std::string path_;
    std::vector<size_t> marks_;
    std::vector<std::string> errors_;
    std::vector<Pending> pending_;
    std::string pathText_;
    std::unordered_map<std::string, GameObject*> ids_;
};

}  // namespace engine
