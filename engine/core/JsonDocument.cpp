/*
 * Stores JSON values as a tree whose nodes, members and strings are cut from blocks of raw memory
 * that the document owns. FromJson walks a parsed library value recursively, and each array,
 * object or non-empty string it meets asks Allocate for space. Pieces are not freed one by one:
 * the memory goes when the blocks go, so pointers into a tree hold no longer than its document. A
 * source text can be kept beside the blocks, and SortMembers brings an object's members into key
 * order with one entry a key.
 */
#include "engine/core/JsonDocument.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <new>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

constexpr std::size_t kSmallestBlock = 4096;

// Lengths and counts are stored in 32 bits; a larger one throws here, since a plain cast would
// silently cut it short.
std::uint32_t CountOf(std::size_t n) {
    if (n > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("a value too long for a document");
    return static_cast<std::uint32_t>(n);
}

// Recurses once per nesting level. Keys and strings are copied into the document, so the result
// does not refer to `v` afterwards.
JsonNode Copy(JsonDocument& doc, const Json& v) {
    switch (v.type()) {
        case Json::value_t::null:
        case Json::value_t::discarded: return {};
        case Json::value_t::boolean: return JsonNode::Boolean(v.get<bool>());
        case Json::value_t::number_integer: return JsonNode::Integer(v.get<Json::number_integer_t>());
        case Json::value_t::number_unsigned: return JsonNode::Unsigned(v.get<Json::number_unsigned_t>());
        case Json::value_t::number_float: return JsonNode::Float(v.get<Json::number_float_t>());
        case Json::value_t::string: {
            const auto& s = v.get_ref<const Json::string_t&>();
            const std::uint32_t n = CountOf(s.size());
            return JsonNode::String(doc.NewText(s), n);
        }
        case Json::value_t::array: {
            const std::uint32_t n = CountOf(v.size());
            JsonNode* elements = doc.NewElements(n);
            for (std::uint32_t i = 0; i < n; ++i) elements[i] = Copy(doc, v[i]);
            return JsonNode::Array(elements, n);
        }
        case Json::value_t::object: {
            const std::uint32_t n = CountOf(v.size());
            JsonNode::Member* members = doc.NewMembers(n);
            std::uint32_t i = 0;
            // The library's objects are already sorted by key, one value a key.
            for (const auto& [key, value] : v.get_ref<const Json::object_t&>()) {
                members[i].key = std::string_view(doc.NewText(key), CountOf(key.size()));
                members[i].value = Copy(doc, value);
                ++i;
            }
            return JsonNode::Object(members, n);
        }
        case Json::value_t::binary: break;
    }
    throw std::invalid_argument("binary values have no place in a document");
}

}  // namespace

JsonDocument::JsonDocument() : root_(std::make_unique<JsonNode>()) {}

JsonDocument JsonDocument::FromJson(const Json& value) {
    JsonDocument doc;
    doc.SetRoot(Copy(doc, value));
    return doc;
}

// Allocates nothing itself: it only raises the size of the next block, and only when the current
// one has less than the hint left.
void JsonDocument::Reserve(std::size_t capacityHint) {
    if (left_ < capacityHint) nextBlock_ = std::max(nextBlock_, capacityHint);
}

// `align` must be a power of two for the mask to work. With an address 13 past a multiple of 16
// and an align of 8, misalign is 5 and skip is 3. Moving to a new block abandons the rest of the
// old one but leaves it in place, so earlier pointers stay valid.
void* JsonDocument::Allocate(std::size_t bytes, std::size_t align) {
    auto misalign = reinterpret_cast<std::uintptr_t>(next_) & (align - 1);
    std::size_t skip = misalign ? align - misalign : 0;
    if (!next_ || left_ < bytes + skip) {
        // Each new block is at least twice the last, so a document takes few of them.
        std::size_t size = std::max({bytes + align, nextBlock_, kSmallestBlock});
        // Plain new leaves the bytes uninitialised, where make_unique would zero the whole block.
        blocks_.push_back(std::unique_ptr<std::byte[]>(new std::byte[size]));
        next_ = blocks_.back().get();
        left_ = size;
        nextBlock_ = size * 2;
        misalign = reinterpret_cast<std::uintptr_t>(next_) & (align - 1);
        skip = misalign ? align - misalign : 0;
    }
    std::byte* at = next_ + skip;
    next_ = at + bytes;
    left_ -= bytes + skip;
    return at;
}

JsonNode* JsonDocument::NewElements(std::size_t count) {
    if (count == 0) return nullptr;
    // A product that wrapped round would get a block far too small for the nodes built in it.
    if (count > std::numeric_limits<std::size_t>::max() / sizeof(JsonNode)) throw std::bad_alloc();
    return new (Allocate(count * sizeof(JsonNode), alignof(JsonNode))) JsonNode[count];
}

JsonNode::Member* JsonDocument::NewMembers(std::size_t count) {
    if (count == 0) return nullptr;
    if (count > std::numeric_limits<std::size_t>::max() / sizeof(JsonNode::Member)) throw std::bad_alloc();
    return new (Allocate(count * sizeof(JsonNode::Member), alignof(JsonNode::Member))) JsonNode::Member[count];
}

// Held through a pointer so that moving the document leaves the characters where they are, even
// for a short string stored inside its object. A second call ends views into the first text.
std::string_view JsonDocument::KeepText(std::string text) {
    kept_ = std::make_unique<std::string>(std::move(text));
    return *kept_;
}

bool JsonDocument::Keeps(std::string_view text) const noexcept {
    if (!kept_ || text.empty()) return false;
    // Comparing unrelated pointers with a bare <= has no specified result; std::less_equal gives a
    // total order.
    std::less_equal<const char*> le;
    return le(kept_->data(), text.data()) && le(text.data() + text.size(), kept_->data() + kept_->size());
}

std::string JsonDocument::TakeKeptText() {
    if (!kept_) return {};
    std::string text = std::move(*kept_);
    kept_.reset();
    return text;
}

// The copy has no terminating zero, so its length must travel with the pointer.
const char* JsonDocument::NewText(std::string_view text) {
    if (text.empty()) return "";
    auto* at = static_cast<char*>(Allocate(text.size(), 1));
    std::memcpy(at, text.data(), text.size());
    return at;
}

// Returns how many members remain; entries past that are leftovers to ignore. The order check is
// strict, so neighbouring equal keys also take the full path.
std::size_t JsonDocument::SortMembers(JsonNode::Member* members, std::size_t count) {
    bool ordered = true;
    for (std::size_t i = 1; i < count && ordered; ++i) ordered = members[i - 1].key < members[i].key;
    if (ordered) return count;
    if (count <= 32) {
        // Small objects, nearly all of them: an insertion sort, stable and without a buffer.
        for (std::size_t i = 1; i < count; ++i) {
            JsonNode::Member m = members[i];
            std::size_t j = i;
            for (; j > 0 && m.key < members[j - 1].key; --j) members[j] = members[j - 1];
            members[j] = m;
        }
    } else {
        std::stable_sort(members, members + count,
                         [](const JsonNode::Member& a, const JsonNode::Member& b) { return a.key < b.key; });
    }
    // Of a repeated key, the last written stands.
    std::size_t kept = 0;
    // Relies on the stable sort: b:1, a:2, b:3 becomes a:2, b:1, b:3, then b:3 overwrites b:1 and
    // 2 is returned.
    for (std::size_t i = 0; i < count; ++i) {
        if (kept > 0 && members[kept - 1].key == members[i].key) members[kept - 1] = members[i];
        else members[kept++] = members[i];
    }
    return kept;
}

}  // namespace engine
