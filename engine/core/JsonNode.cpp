/*
 * Answers lookups on a parsed value and turns it back into the library's form. A missed lookup
 * does not fail: both index operators return one shared null node, so chained lookups keep working
 * on absent data, while find returns a null pointer. ToJson rebuilds the tree recursively, and
 * dump prints that copy.
 */
#include "engine/core/JsonNode.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace engine {
namespace {
const JsonNode kNull;
}  // namespace

const char* JsonNode::type_name() const noexcept {
    switch (kind_) {
        case Kind::Null: return "null";
        case Kind::Boolean: return "boolean";
        case Kind::Integer:
        case Kind::Unsigned:
        case Kind::Float: return "number";
        case Kind::String: return "string";
        case Kind::Array: return "array";
        case Kind::Object: return "object";
    }
    return "null";
}

const JsonNode& JsonNode::operator[](std::size_t index) const noexcept {
    if (kind_ != Kind::Array || index >= size_) return kNull;
    return elements_[index];
}

// A binary search, so the members must be sorted by key; Object() takes them as given and does not
// check. A key whose value is null still yields a pointer here, whereas through operator[] it
// looks the same as an absent key.
const JsonNode* JsonNode::find(std::string_view key) const noexcept {
    if (kind_ != Kind::Object) return nullptr;
    const Member* end = members_ + size_;
    const Member* at = std::lower_bound(members_, end, key, [](const Member& m, std::string_view k) { return m.key < k; });
    return at != end && at->key == key ? &at->value : nullptr;
}

const JsonNode& JsonNode::operator[](std::string_view key) const noexcept {
    const JsonNode* found = find(key);
    return found ? *found : kNull;
}

void JsonNode::WrongKind(const char* wanted) const {
    throw std::invalid_argument(std::string("type must be ") + wanted + ", but is " + type_name());
}

Json JsonNode::ToJson() const {
    switch (kind_) {
        case Kind::Null: return nullptr;
        case Kind::Boolean: return boolean_;
        case Kind::Integer: return static_cast<Json::number_integer_t>(integer_);
        case Kind::Unsigned: return static_cast<Json::number_unsigned_t>(unsigned_);
        case Kind::Float: return static_cast<Json::number_float_t>(float_);
        case Kind::String: return std::string(text_, size_);
        case Kind::Array: {
            Json out = Json::array();
            auto& list = out.get_ref<Json::array_t&>();
            list.reserve(size_);
            for (const JsonNode& e : elements()) list.push_back(e.ToJson());
            return out;
        }
        case Kind::Object: {
            Json out = Json::object();
            auto& map = out.get_ref<Json::object_t&>();
            // Members come in key order, so the end is the right hint each time and the map need
            // not search for the place.
            for (const Member& m : members()) map.emplace_hint(map.end(), std::string(m.key), m.value.ToJson());
            return out;
        }
    }
    return nullptr;
}

// Copies the whole tree first. The library's dump throws by default on a string that is not valid
// UTF-8.
std::string JsonNode::dump() const { return ToJson().dump(); }

}  // namespace engine
