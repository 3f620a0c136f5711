/*
 * Turns JSON text into a document, and a document into live objects, in two separate stages.
 * Parsing tries a quick reader and falls back to the general parser, which supplies the exact
 * fault. Building walks the nodes, creates objects, components and fields, records ids and queues
 * references; the queue is resolved only when the walk left no error. The current JSON path is one
 * string that grows and shrinks with the walk, and each logged fault is also kept in errors_,
 * whose emptiness decides success. ids_, errors_ and the path belong to the reader and carry over
 * between calls on it.
 */
#include "engine/content/DocumentReader.h"

#include <charconv>
#include <optional>

#include "engine/content/Assets.h"
#include "engine/content/QuickJsonReader.h"
#include "engine/content/Resources.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

template <class Value>
std::string IdKey(const Value& id) {
    // The id 7 and the id "7" give the same key, so they clash as duplicates and either form can
    // refer to the other. An empty result stands for an invalid id, which also rules out "" as an
    // id.
    if (id.is_string()) return id.template get<std::string>();
    if (id.is_number_integer()) return std::to_string(id.template get<long long>());
    return {};
}

// Looked up by name, so this code needs no header of that type. The result is null when the type
// is not registered, and ReadObject tests for that before it accepts a "rect".
const TypeInfo* RectTransformType() { return TypeRegistry::Find("engine.RectTransform"); }

bool IsGenericTarget(const TypeInfo& expected) {
    // Compares addresses, not names: a type is identified by its one TypeInfo. A field of exactly
    // these two types takes the game object itself instead of one of its components.
    return &expected == &Object::StaticType() || &expected == &GameObject::StaticType();
}

}  // namespace

DocumentReader::DocumentReader(std::string fileName, Sources sources)
    : fileName_(std::move(fileName)), sources_(std::move(sources)) {
    path_ = "$";
}

namespace {

// Thrown from the parser callback when a document breaks a limit; carries the JSON path.
struct LimitBroken {
    // The struct does not derive from std::exception, so the general handler in Read would not
    // catch it; it needs the handler of its own there.
    std::string path;
    std::string message;
};

// Builds the document from the parser's events and follows where the parser is, so that a broken
// limit names its place in the document. Reading the events directly (rather than through the
// parser's per-value callback) spares a copy of every key.
//
// Without a result it only checks: a text that is going to fail is then found out without a tree
// of everything before the fault.
class BoundedDomBuilder {
public:
    BoundedDomBuilder(Json* result, const DocumentReader::Limits& limits) : limits_(limits) {
        // The second argument lets the library's builder throw on errors. Without a result dom_
        // stays empty, and the handlers below then only count, check and track the place.
        if (result) dom_.emplace(*result, true);
    }

    // Value() comes first in each of these handlers, so a broken limit throws before the tree
    // grows. Returning false would tell the parser to stop.
    bool null() { return Value() && (!dom_ || dom_->null()); }
    bool boolean(bool v) { return Value() && (!dom_ || dom_->boolean(v)); }
    bool number_integer(Json::number_integer_t v) { return Value() && (!dom_ || dom_->number_integer(v)); }
    bool number_unsigned(Json::number_unsigned_t v) { return Value() && (!dom_ || dom_->number_unsigned(v)); }
    bool number_float(Json::number_float_t v, const Json::string_t& s) {
        return Value() && (!dom_ || dom_->number_float(v, s));
    }
    bool string(Json::string_t& v) {
        // The index moves on only after both checks, so a fault names this string and not the next
        // one. In [1, "long"] the index is 1 when the string is checked, which gives $[1].
        Count();
        CheckString(v);
        Advance();
        return !dom_ || dom_->string(v);
    }
    bool binary(Json::binary_t& v) { return Value() && (!dom_ || dom_->binary(v)); }
    bool start_object(std::size_t n) {
        Open(false);
        return !dom_ || dom_->start_object(n);
    }
    bool key(Json::string_t& k) {
        CheckString(k);
        if (!frames_.empty()) frames_.back().key = k;
        return !dom_ || dom_->key(k);
    }
    bool end_object() {
        Close();
        return !dom_ || dom_->end_object();
    }
    bool start_array(std::size_t n) {
        Open(true);
        return !dom_ || dom_->start_array(n);
    }
    bool end_array() {
        Close();
        return !dom_ || dom_->end_array();
    }
    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& e) {
        // As the library's own tree builder does (it throws, being told to).
        throw e;
    }

private:
    // One open container. For an array, `index` is the element being read, counted from 0; for an
    // object, `key` is the last key seen. The unused one of the two stays at its initial value.
    struct Frame {
        bool array;
        std::size_t index;
        std::string key;
    };

    bool Value() {
        Count();
        Advance();
        return true;
    }
    // Does not advance the parent: while the container is open, the parent's index must still
    // point at it. Close moves it on.
    void Open(bool array) {
        Count();
        // The depth is the number of containers around this one.
        if (frames_.size() >= static_cast<std::size_t>(limits_.maxDepth))
            throw LimitBroken{Path(), "nested deeper than " + std::to_string(limits_.maxDepth) + " levels"};
        frames_.push_back({array, 0, {}});
    }
    // The container's own frame has to go first, so that Advance acts on the parent, for which the
    // container was one element.
    void Close() {
        if (!frames_.empty()) frames_.pop_back();
        Advance();
    }
    void Count() {
        // Exactly maxValues values pass and the next one throws. A container counts as one value
        // besides its contents; keys are not counted.
        if (++values_ > limits_.maxValues)
            throw LimitBroken{Path(), "more than " + std::to_string(limits_.maxValues) + " values"};
    }
    void CheckString(const std::string& s) {
        if (s.size() > limits_.maxStringBytes)
            throw LimitBroken{Path(), "a string longer than " + std::to_string(limits_.maxStringBytes) + " bytes"};
    }
    void Advance() {
        // Only arrays have a position to move. In an object the next key event replaces the key.
        if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
    }
    // Built only when a limit breaks, so ordinary parsing pays nothing for it. Frames holding key
    // "objects", index 0 and key "name" give $.objects[0].name; an object with no key yet adds
    // nothing.
    std::string Path() const {
        std::string path = "$";
        for (const auto& f : frames_) {
            if (f.array) path += "[" + std::to_string(f.index) + "]";
            else if (!f.key.empty()) path += "." + f.key;
        }
        return path;
    }

    // Comes from the library's detail namespace, so an update of the library can change it. It is
    // held as an optional because the checking run has no tree to build.
    std::optional<nlohmann::detail::json_sax_dom_parser<Json>> dom_;
    // Held by reference, so the limits must outlive the builder.
    const DocumentReader::Limits& limits_;
    std::vector<Frame> frames_;
    std::size_t values_ = 0;
};

// Frees a tree leaf first. The tree's own destructor first gathers a container's children into a
// new list, which cannot be had once memory has run out.
void ReleaseWithoutAllocating(Json& root) {
    // Each round starts at the root, follows the last child down and removes one leaf. For {"a":
    // [1, 2]} the rounds remove 2, then 1, then the emptied list, and the fourth clears the root.
    // Starting over costs time on deep trees but needs no stack or list of nodes.
    for (;;) {
        Json* node = &root;
        Json* parent = nullptr;
        // An emptied container ends the descent like a scalar does, so it is removed as a leaf in
        // a later round.
        while (!node->empty() && (node->is_array() || node->is_object())) {
            parent = node;
            node = node->is_array() ? &node->get_ref<Json::array_t&>().back()
                                    : &std::prev(node->get_ref<Json::object_t&>().end())->second;
        }
        // No descent took place, so the root is a scalar or an empty container and can be dropped
        // directly.
        if (!parent) {
            root = nullptr;
            return;
        }
        if (parent->is_array()) parent->get_ref<Json::array_t&>().pop_back();
        else parent->get_ref<Json::object_t&>().erase(std::prev(parent->get_ref<Json::object_t&>().end()));
    }
}

}  // namespace

std::optional<JsonDocument> DocumentReader::TryParse(std::string_view text, const std::string& fileName,
                                                     std::string& error, const Limits& limits) {
    return Read(JsonDocument(), text, fileName, error, limits);
}

std::optional<JsonDocument> DocumentReader::TryParseKeeping(std::string text, const std::string& fileName,
                                                            std::string& error, const Limits& limits) {
    JsonDocument doc;
    // The view must come from the document, since `text` is moved from here. Read goes on using
    // the view after the document is moved into it, so the kept text has to stay at its address
    // across that move.
    std::string_view kept = doc.KeepText(std::move(text));
    return Read(std::move(doc), kept, fileName, error, limits);
}

std::optional<JsonDocument> DocumentReader::ParseKeeping(std::string text, const std::string& fileName) {
    std::string error;
    auto doc = TryParseKeeping(std::move(text), fileName, error);
    if (!doc) Log::Error(error);
    return doc;
}

// Reads the text up to three times: quickly, then as a check without a tree, then to build one.
// Failures leave as exceptions inside and are turned into one line of text in `error`, without
// logging, so the callers choose whether to log.
std::optional<JsonDocument> DocumentReader::Read(JsonDocument quick, std::string_view text, const std::string& fileName,
                                                 std::string& error, const Limits& limits) {
    // The text the general parser reads when the quick reader gives up on a text it kept.
    std::string kept;
    try {
        {
            QuickJsonReader::Broken broken;
            if (QuickJsonReader::Read(text, {limits.maxDepth, limits.maxValues, limits.maxStringBytes}, quick, &broken))
                return quick;
            // A message from the quick reader means a limit was broken. That verdict is final, so
            // the general parser is skipped and the handler below words the error the same way for
            // both readers.
            if (!broken.message.empty()) throw LimitBroken{std::move(broken.path), std::move(broken.message)};
            // The view may point into the text that `quick` owns, and `quick` is reset just below.
            // The text is taken out first and the view set to its new home; without this the
            // general parser would read freed memory.
            if (quick.Keeps(text)) {
                kept = quick.TakeKeptText();
                text = kept;
            }
            // Releases whatever the quick reader had built before the general parser needs memory
            // of its own.
            quick = JsonDocument();
        }
        // Anything the quick reader is unsure of is read again by the general parser, which names
        // the fault and its place: first only checked, so that a text that fails costs no tree.
        {
            BoundedDomBuilder check(nullptr, limits);
            Json::sax_parse(text.begin(), text.end(), &check);
        }
        Json result;
        // The inner block exists because `result` must still be in scope when memory runs out: the
        // partial tree is taken apart here, before its destructor would run, and the exception
        // then goes on to the outer handler.
        try {
            BoundedDomBuilder builder(&result, limits);
            Json::sax_parse(text.begin(), text.end(), &builder);
            return JsonDocument::FromJson(result);
        } catch (const std::bad_alloc&) {
            ReleaseWithoutAllocating(result);
            throw;
        }
    } catch (const LimitBroken& e) {
        error = fileName + ": " + e.path + ": the document is too large to read: " + e.message;
    } catch (const Json::parse_error& e) {
        error = fileName + ": $: invalid JSON at byte " + std::to_string(e.byte) + ": " + e.what();
    } catch (const std::bad_alloc&) {
        error = fileName + ": $: not enough memory to read the document";
    } catch (const std::exception& e) {
        // Must stay the last handler: parse_error and bad_alloc both derive from std::exception,
        // and placed earlier this one would take them and lose the byte offset and the memory
        // message.
        error = fileName + ": $: invalid JSON: " + e.what();
    }
    return std::nullopt;
}

std::optional<JsonDocument> DocumentReader::Parse(std::string_view text, const std::string& fileName) {
    std::string error;
    auto doc = TryParse(text, fileName, error);
    if (!doc) Log::Error(error);
    return doc;
}

// Recording the line is what makes the read fail, since the public read methods test errors_ at
// the end. The fault does not stop the walk by itself, so one pass can report several faults.
void DocumentReader::Error(const std::string& message) {
    std::string line = fileName_ + ": " + path_ + ": " + message;
    Log::Error(line);
    errors_.push_back(std::move(line));
}

void DocumentReader::PushPath(std::string segment) {
    // Remembers the length before the segment, so PopPath can cut it off again whatever it holds.
    // The segment brings its own "." or "["; each push needs one matching pop.
    marks_.push_back(path_.size());
    path_ += segment;
}

void DocumentReader::PushLiteral(std::string_view segment) {
    marks_.push_back(path_.size());
    path_ += segment;
}

void DocumentReader::PushKey(std::string_view key) {
    marks_.push_back(path_.size());
    path_ += '.';
    path_ += key;
}

void DocumentReader::PushIndex(std::size_t index, std::string_view before) {
    // One mark covers both parts: with ".objects" before it, index 3 adds ".objects[3]", and a
    // single PopPath removes the whole.
    marks_.push_back(path_.size());
    path_ += before;
    // A 64-bit index has at most 20 digits, so the conversion cannot run out of room and its error
    // code is not looked at.
    char digits[24];
    auto end = std::to_chars(digits, digits + sizeof digits, index).ptr;
    path_ += '[';
    path_.append(digits, end);
    path_ += ']';
}

void DocumentReader::PopPath() {
    if (marks_.empty()) return;
    // From "$.objects[0].tag" with a mark of 12, this leaves "$.objects[0]". With no marks nothing
    // is cut, so the leading "$" survives an extra pop.
    path_.resize(marks_.back());
    marks_.pop_back();
}

// A null needs no lookup and is assigned at once. Everything else is queued, because a reference
// may name an object that comes later in the document; even a malformed one is reported only when
// it resolves.
void DocumentReader::ResolveObject(const JsonNode& value, const TypeInfo& expected, std::function<void(Object*)> assign) {
    if (value.is_null()) {
        if (assign) assign(nullptr);
        return;
    }
    // The span is taken before path_ is appended, so pathStart is where this path will begin in
    // pathText_. One shared buffer replaces a separate string for each reference.
    Pending p{Pending::Kind::Other, {}, {}, false, {}, &expected, std::move(assign), pathText_.size(), path_.size()};
    pathText_ += path_;
    if (value.is_object()) {
        const JsonNode *ref = nullptr, *component = nullptr, *tmpl = nullptr, *asset = nullptr;
        for (const auto& [k, member] : value.members()) {
            if (k == "ref") ref = &member;
            else if (k == "component") component = &member;
            else if (k == "template") tmpl = &member;
            else if (k == "asset") asset = &member;
        }
        // The size test keeps references with extra keys out of the short forms. {"ref": 7,
        // "component": "X"} has size 2 and qualifies; {"ref": 7, "other": 1} also has size 2 but
        // no component, so it stays Other.
        const std::size_t size = value.size();
        if (ref && (ref->is_string() || ref->is_number_integer()) &&
            (size == 1 || (size == 2 && component && component->is_string()))) {
            p.kind = Pending::Kind::Ref;
            p.key = IdKey(*ref);
            if (component) {
                p.hasComponent = true;
                p.component = component->get<std::string>();
            }
        } else if (size == 1) {
            if (tmpl && tmpl->is_string()) {
                p.kind = Pending::Kind::Template;
                p.key = tmpl->get<std::string>();
            } else if (asset && asset->is_string()) {
                p.kind = Pending::Kind::Asset;
                p.key = asset->get<std::string>();
            }
        }
    }
    // The full value is copied just for the odd shapes, because Resolve needs its keys and types
    // to say what is wrong.
    if (p.kind == Pending::Kind::Other) p.value = value.ToJson();
    pending_.push_back(std::move(p));
}

// Unknown keys are reported together before the list is looked at, and they still fail the
// document at the end. Errors from an earlier call on this reader make it fail too.
bool DocumentReader::ReadObjectsList(const JsonNode& document, const JsonNode*& list) {
    if (!document.is_object()) {
        Error("expected a document object, found " + std::string(document.type_name()));
        return false;
    }
    for (const auto& [key, value] : document.members())
        if (key != "objects") {
            PushKey(key);
            Error("unknown key \"" + std::string(key) + "\"");
            PopPath();
        }
    const JsonNode* found = document.find("objects");
    if (!found || !found->is_array()) {
        Error("expected an \"objects\" list");
        return false;
    }
    list = found;
    return errors_.empty();
}

std::unique_ptr<GameObject> DocumentReader::ReadTemplate(const JsonNode& document) {
    const JsonNode* list = nullptr;
    if (!ReadObjectsList(document, list)) return nullptr;
    if (list->size() != 1) {
        PushLiteral(".objects");
        Error("a template holds exactly one root object, found " + std::to_string(list->size()));
        PopPath();
        return nullptr;
    }
    // Owns the tree while it is read, so an early return after a fault destroys whatever was
    // built.
    std::unique_ptr<GameObject> root;
    PushLiteral(".objects[0]");
    ReadObject((*list)[0], nullptr, false, &root);
    PopPath();
    // References are skipped after a fault: an object that could not be read has no id on record,
    // and references to it would only add misleading errors.
    if (errors_.empty()) ResolvePending();
    if (!errors_.empty()) return nullptr;
    return root;
}

std::unique_ptr<GameObject> DocumentReader::ReadTemplate(const Json& document) {
    // The temporary document lives until the whole expression ends, so the root node stays valid
    // throughout the call.
    return ReadTemplate(JsonDocument::FromJson(document).Root());
}

bool DocumentReader::ReadScene(const JsonNode& document) {
    const JsonNode* list = nullptr;
    if (!ReadObjectsList(document, list)) return false;
    // Goes on after a faulty object, so that one load reports the faults of all roots.
    for (size_t i = 0; i < list->size(); ++i) {
        PushIndex(i, ".objects");
        ReadObject((*list)[i], nullptr, true, nullptr);
        PopPath();
    }
    if (errors_.empty()) ResolvePending();
    return errors_.empty();
}

// Values are written to the target as they are read, so a false result can leave it partly filled.
// A {"ref"} finds only ids this same reader recorded; on a fresh reader, only template and asset
// references can resolve.
bool DocumentReader::ReadFields(Object& target, const JsonNode& fields) {
    ReadFieldSet(target, target.GetType(), fields);
    if (errors_.empty()) ResolvePending();
    return errors_.empty();
}

// The arguments choose who owns the new object: a parent, the scene, or `looseRoot`, which must
// not be null when there is neither of the others. Children come back here with `go` as parent.
// Null is returned only before an object was created; later faults are logged and the object is
// still returned.
GameObject* DocumentReader::ReadObject(const JsonNode& j, GameObject* parent, bool sceneRoot,
                                       std::unique_ptr<GameObject>* looseRoot) {
    if (!j.is_object()) {
        Error("expected an object, found " + std::string(j.type_name()));
        return nullptr;
    }
    // One pass over the keys; the parts are then read in a fixed order, whatever the document's.
    const JsonNode *idJ = nullptr, *nameJ = nullptr, *activeJ = nullptr, *tagJ = nullptr, *layerJ = nullptr,
                   *transformJ = nullptr, *rectJ = nullptr, *componentsJ = nullptr, *childrenJ = nullptr;
    for (const auto& [k, value] : j.members()) {
        // Picks the variable that belongs to the key, so known keys share one assignment. An
        // unknown key is an error but does not stop the rest of the object from being read.
        const JsonNode** slot = k == "id"           ? &idJ
                            : k == "name"       ? &nameJ
                            : k == "active"     ? &activeJ
                            : k == "tag"        ? &tagJ
                            : k == "layer"      ? &layerJ
                            : k == "transform"  ? &transformJ
                            : k == "rect"       ? &rectJ
                            : k == "components" ? &componentsJ
                            : k == "children"   ? &childrenJ
                                                : nullptr;
        if (slot) {
            *slot = &value;
        } else {
            PushKey(k);
            Error("unknown key \"" + std::string(k) + "\"");
            PopPath();
        }
    }
    // Also stands in when "name" has the wrong type, so the rest of the object can still be read
    // and checked.
    std::string name = "New Game Object";
    if (const JsonNode* n = nameJ) {
        if (n->is_string()) name = n->get<std::string>();
        else {
            PushLiteral(".name");
            Error("expected a string, found " + std::string(n->type_name()));
            PopPath();
        }
    }
    const JsonNode* transformFields = nullptr;
    bool rect = false;
    if (transformJ) transformFields = transformJ;
    if (const JsonNode* r = rectJ) {
        if (transformFields) {
            Error("an object has either \"transform\" or \"rect\", not both");
            return nullptr;
        }
        if (!RectTransformType()) {
            PushLiteral(".rect");
            Error("rect transforms are not available (engine.RectTransform is not registered)");
            PopPath();
            return nullptr;
        }
        transformFields = r;
        // Needed before the object is made, because each creation call below takes the choice of
        // transform or has a variant for it.
        rect = true;
    }

    GameObject* go = nullptr;
    if (parent) {
        go = GameObject::CreateChildOfLoose(std::move(name), *parent, rect);
    } else if (sceneRoot) {
        go = rect ? GameObject::CreateUI(std::move(name)) : GameObject::Create(std::move(name));
    } else {
        *looseRoot = GameObject::CreateLoose(std::move(name), rect);
        go = looseRoot->get();
    }

    if (const JsonNode* id = idJ) {
        PushLiteral(".id");
        std::string key = IdKey(*id);
        // emplace leaves an existing entry alone, so the first object with an id keeps it and the
        // second is reported.
        if (key.empty()) Error("expected a string or whole-number id");
        else if (!ids_.emplace(key, go).second) Error("duplicate id \"" + key + "\"");
        PopPath();
    }
    if (const JsonNode* tag = tagJ) {
        PushLiteral(".tag");
        if (tag->is_string()) go->SetTag(tag->get<std::string>());
        else Error("expected a string, found " + std::string(tag->type_name()));
        PopPath();
    }
    if (const JsonNode* layer = layerJ) {
        PushLiteral(".layer");
        int value = 0;
        if (layer->is_number_integer()) {
            if (detail::ReadNumber(value, *layer, *this)) go->SetLayer(value);
        } else Error("expected a whole number, found " + std::string(layer->type_name()));
        PopPath();
    }
    if (transformFields) {
        PushLiteral(rect ? ".rect" : ".transform");
        ReadTransform(*go, *transformFields);
        PopPath();
    }
    if (const JsonNode* comps = componentsJ) {
        PushLiteral(".components");
        if (!comps->is_array()) {
            Error("expected a list, found " + std::string(comps->type_name()));
        } else {
            for (size_t i = 0; i < comps->size(); ++i) {
                PushIndex(i);
                ReadComponent(*go, (*comps)[i]);
                PopPath();
            }
        }
        PopPath();
    }
    if (const JsonNode* kids = childrenJ) {
        PushLiteral(".children");
        if (!kids->is_array()) {
            Error("expected a list, found " + std::string(kids->type_name()));
        } else {
            for (size_t i = 0; i < kids->size(); ++i) {
                PushIndex(i);
                ReadObject((*kids)[i], go, false, nullptr);
                PopPath();
            }
        }
        PopPath();
    }
    // Read last, wherever the key stands in the document, so the state is set on an object whose
    // components and children are already in place.
    if (const JsonNode* active = activeJ) {
        PushLiteral(".active");
        if (active->is_boolean()) go->SetActive(active->get<bool>());
        else Error("expected a boolean, found " + std::string(active->type_name()));
        PopPath();
    }
    return go;
}

void DocumentReader::ReadTransform(GameObject& go, const JsonNode& fields) {
    if (!fields.is_object()) {
        Error("expected an object, found " + std::string(fields.type_name()));
        return;
    }
    Transform* t = go.transform();
    // The type is asked of the transform the object really has, so the same code reads the fields
    // of "transform" and of "rect".
    ReadFieldSet(*t, t->GetType(), fields);
}

void DocumentReader::ReadComponent(GameObject& go, const JsonNode& j) {
    if (!j.is_object()) {
        Error("expected a component object, found " + std::string(j.type_name()));
        return;
    }
    const JsonNode *typeName = nullptr, *enabledJ = nullptr, *fieldsJ = nullptr;
    for (const auto& [k, value] : j.members()) {
        if (k == "type") typeName = &value;
        else if (k == "enabled") enabledJ = &value;
        else if (k == "fields") fieldsJ = &value;
        else {
            PushKey(k);
            Error("unknown key \"" + std::string(k) + "\"");
            PopPath();
        }
    }
    if (!typeName || !typeName->is_string()) {
        Error("a component needs a \"type\" name");
        return;
    }
    // A view into the document's own string, so the lookup makes no copy; the messages below build
    // a string only on failure.
    const std::string_view name = typeName->get<std::string_view>();
    const TypeInfo* type = TypeRegistry::Find(name);
    // The next three checks run before anything is added to the object, and their errors point at
    // ".type". Each early return has to pop this segment itself.
    PushLiteral(".type");
    if (!type) {
        Error("unknown component type \"" + std::string(name) + "\"");
        PopPath();
        return;
    }
    if (!type->IsComponent() || !type->CanCreate()) {
        Error("\"" + std::string(name) + "\" is not a component type that content can add");
        PopPath();
        return;
    }
    // IsA also catches types derived from Transform. An object gets its transform when it is
    // created, so a component entry must not add another.
    if (type->IsA(Transform::StaticType())) {
        Error("transforms are given by \"transform\" or \"rect\", not as a component");
        PopPath();
        return;
    }
    PopPath();
    Component* c = go.AddComponent(*type);
    if (!c) {
        Error("could not create a component of type \"" + std::string(name) + "\"");
        return;
    }
    if (const JsonNode* enabled = enabledJ) {
        PushLiteral(".enabled");
        if (enabled->is_boolean()) c->SetEnabled(enabled->get<bool>());
        else Error("expected a boolean, found " + std::string(enabled->type_name()));
        PopPath();
    }
    if (const JsonNode* fields = fieldsJ) {
        PushLiteral(".fields");
        ReadFieldSet(*c, *type, *fields);
        PopPath();
    }
}

// A fault in one field does not keep the others from being read. Fields are set in the document's
// order.
void DocumentReader::ReadFieldSet(Object& target, const TypeInfo& type, const JsonNode& fields) {
    if (!fields.is_object()) {
        Error("expected an object of fields, found " + std::string(fields.type_name()));
        return;
    }
    for (const auto& [key, value] : fields.members()) {
        PushKey(key);
        const FieldInfo* f = type.FindField(key);
        if (!f) {
            Error("unknown field \"" + std::string(key) + "\" of " + type.FullName());
        } else {
            // Tells whether the field's reader has already reported. With 2 errors before and 3
            // after a failed read, the specific message stands alone; with still 2, the general
            // one is added so that no failure passes silently.
            size_t before = errors_.size();
            try {
                // The handler turns an exception from a field's reader into an ordinary fault at
                // this path, so the loop goes on to the next field.
                if (!f->read(target, value, *this) && errors_.size() == before) Error("could not read the value");
            } catch (const std::exception& e) {
                Error(std::string("could not read the value: ") + e.what());
            }
        }
        PopPath();
    }
}

void DocumentReader::ResolvePending() {
    // Resolving may read further documents (templates), which never add to this list.
    std::vector<Pending> work;
    // The queue and its path buffer are taken out together, because each span in the queue is only
    // valid for that buffer. Both members are left empty, so a later call does not resolve the
    // same references twice.
    work.swap(pending_);
    std::string saved = path_;
    std::string pathText;
    pathText.swap(pathText_);
    for (auto& p : work) {
        // Puts back the place where the reference stood, so errors name it and not the end of the
        // walk. marks_ is not touched, which is why path_ is restored by hand after the loop.
        path_.assign(pathText, p.pathStart, p.pathLength);
        Object* found = p.kind == Pending::Kind::Other ? Resolve(p.value, *p.expected) : Resolve(p);
        // A failed lookup has been reported by now, and the field keeps the value it had.
        if (found && p.assign) p.assign(found);
    }
    path_ = saved;
}

// Handles the values that did not fit a short form, so the shape is checked from the start. "ref"
// is tested first: {"ref": 7, "template": "x"} is reported for its unknown key "template".
Object* DocumentReader::Resolve(const Json& value, const TypeInfo& expected) {
    if (!value.is_object() || value.size() == 0) {
        Error("expected a reference ({\"ref\"}, {\"template\"} or {\"asset\"})");
        return nullptr;
    }
    if (auto ref = value.find("ref"); ref != value.end()) {
        for (auto it = value.begin(); it != value.end(); ++it)
            if (it.key() != "ref" && it.key() != "component") {
                Error("unknown key \"" + it.key() + "\" in a reference");
                return nullptr;
            }
        std::string key = IdKey(*ref);
        auto hit = key.empty() ? ids_.end() : ids_.find(key);
        if (hit == ids_.end()) {
            // Only scalar ids are echoed: a hostile value could be huge.
            if (key.empty()) Error("dangling reference: an id is a string or whole number, found " + std::string(ref->type_name()));
            else Error("dangling reference: no object with id \"" + key + "\"");
            return nullptr;
        }
        return Narrow(hit->second, expected, value);
    }
    if (auto tmpl = value.find("template"); tmpl != value.end()) {
        if (!tmpl->is_string() || value.size() != 1) {
            Error("expected {\"template\": path}");
            return nullptr;
        }
        const std::string& path = tmpl->get_ref<const std::string&>();
        // The caller's source is asked first and the resources folder only if it gives nothing, so
        // a source can override a template of the same path. Assets below follow the same order.
        Object* root = sources_.templateByPath ? sources_.templateByPath(path) : nullptr;
        if (!root) root = Resources::Load(path);
        // The cast gives null both for a null root and for an object of another type, so either
        // one is reported as a missing template.
        auto* go = dynamic_cast<GameObject*>(root);
        if (!go) {
            Error("missing template \"" + path + "\"");
            return nullptr;
        }
        return Narrow(go, expected, value);
    }
    if (auto asset = value.find("asset"); asset != value.end()) {
        if (!asset->is_string() || value.size() != 1) {
            Error("expected {\"asset\": name}");
            return nullptr;
        }
        const std::string& name = asset->get_ref<const std::string&>();
        Object* found = sources_.assetByName ? sources_.assetByName(name) : nullptr;
        if (!found) found = Assets::Find(name);
        if (!found) {
            Error("missing asset \"" + name + "\"");
            return nullptr;
        }
        // The asset is assigned through a plain Object pointer, so this is where its type is
        // checked against the field's.
        if (!found->GetType().IsA(expected)) {
            Error("asset \"" + name + "\" is a " + found->GetType().FullName() + ", expected " + expected.FullName());
            return nullptr;
        }
        return found;
    }
    Error("expected a reference ({\"ref\"}, {\"template\"} or {\"asset\"})");
    return nullptr;
}

// The counterpart for the short forms: the keys and types were checked when the reference was
// queued, so only the lookups remain. The order of sources and the type checks match the Json
// version, and a change to one belongs in both.
Object* DocumentReader::Resolve(const Pending& p) {
    const TypeInfo& expected = *p.expected;
    switch (p.kind) {
        case Pending::Kind::Ref: {
            auto hit = p.key.empty() ? ids_.end() : ids_.find(p.key);
            if (hit == ids_.end()) {
                Error("dangling reference: no object with id \"" + (p.key.empty() ? std::string("\"\"") : p.key) + "\"");
                return nullptr;
            }
            return NarrowTo(hit->second, expected, p.hasComponent ? &p.component : nullptr);
        }
        case Pending::Kind::Template: {
            Object* root = sources_.templateByPath ? sources_.templateByPath(p.key) : nullptr;
            if (!root) root = Resources::Load(p.key);
            auto* go = dynamic_cast<GameObject*>(root);
            if (!go) {
                Error("missing template \"" + p.key + "\"");
                return nullptr;
            }
            return NarrowTo(go, expected, nullptr);
        }
        case Pending::Kind::Asset: {
            Object* found = sources_.assetByName ? sources_.assetByName(p.key) : nullptr;
            if (!found) found = Assets::Find(p.key);
            if (!found) {
                Error("missing asset \"" + p.key + "\"");
                return nullptr;
            }
            if (!found->GetType().IsA(expected)) {
                Error("asset \"" + p.key + "\" is a " + found->GetType().FullName() + ", expected " + expected.FullName());
                return nullptr;
            }
            return found;
        }
        case Pending::Kind::Other: break;
    }
    // Reached only by Kind::Other, since the other cases return. ResolvePending sends that kind
    // straight to the Json version, so this covers a direct call.
    return Resolve(p.value, expected);
}

Object* DocumentReader::Narrow(Object* found, const TypeInfo& expected, const Json& value) {
    // The cast is unchecked, so `found` must be a GameObject. Both callers ensure it: one passes a
    // value of ids_, the other the result of a dynamic_cast.
    auto* go = static_cast<GameObject*>(found);
    auto comp = value.find("component");
    if (comp != value.end() && !comp->is_string()) {
        Error("unknown component type " + comp->dump() + " in a reference");
        return nullptr;
    }
    return NarrowTo(go, expected, comp != value.end() ? &comp->get_ref<const std::string&>() : nullptr);
}

// Picks what the field receives: the named component, the object itself, or the object's component
// of the expected type. `component` may be null, `go` may not.
Object* DocumentReader::NarrowTo(GameObject* go, const TypeInfo& expected, const std::string* component) {
    if (component) {
        const TypeInfo* type = TypeRegistry::Find(*component);
        if (!type || !type->IsComponent()) {
            Error("unknown component type " + Json(*component).dump() + " in a reference");
            return nullptr;
        }
        Component* c = go->GetComponent(*type);
        if (!c) {
            Error("object \"" + go->GetName() + "\" has no " + type->FullName());
            return nullptr;
        }
        // Tests the component that was found, not the type that was named, so a more derived
        // component is accepted if it fits the field.
        if (!c->GetType().IsA(expected)) {
            Error(type->FullName() + " is not a " + expected.FullName());
            return nullptr;
        }
        return c;
    }
    // Without a named component, {"ref": 7} in a field of type Object or GameObject yields the
    // object; in a field of a component type it yields that component of the object, or an error
    // if there is none.
    if (IsGenericTarget(expected)) return go;
    if (expected.IsComponent()) {
        if (Component* c = go->GetComponent(expected)) return c;
        Error("object \"" + go->GetName() + "\" has no " + expected.FullName());
        return nullptr;
    }
    // Left for expected types that are neither generic nor components, such as a data asset, which
    // an object of the document can never be.
    Error("an object of the document cannot stand for a " + expected.FullName());
    return nullptr;
}

}  // namespace engine
