#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json_fwd.hpp>

namespace engine {

using Json = nlohmann::json;

// One value of a parsed document (JsonDocument), read-only. Its values, keys and strings live in
// the document's own storage, so a document of thousands of values costs a handful of
// allocations and frees in one go. It answers the same questions, by the same names, as the JSON
// library's values (is_object, size, get<T>, contains...), so readers read either alike; keys of
// an object are kept sorted and a repeated key keeps its last value, as there.
class JsonNode {
public:
    enum class Kind : std::uint8_t { Null, Boolean, Integer, Unsigned, Float, String, Array, Object };
    struct Member;

    constexpr JsonNode() noexcept : kind_(Kind::Null), size_(0), integer_(0) {}

    static JsonNode Boolean(bool v) noexcept {
        JsonNode n(Kind::Boolean, 0);
        n.boolean_ = v;
        return n;
    }
    static JsonNode Integer(std::int64_t v) noexcept {
        JsonNode n(Kind::Integer, 0);
        n.integer_ = v;
        return n;
    }
    static JsonNode Unsigned(std::uint64_t v) noexcept {
        JsonNode n(Kind::Unsigned, 0);
        n.unsigned_ = v;
        return n;
    }
    static JsonNode Float(double v) noexcept {
        JsonNode n(Kind::Float, 0);
        n.float_ = v;
        return n;
    }
    // The text, the elements and the members stay where they are: they belong to a document.
    static JsonNode String(const char* text, std::uint32_t length) noexcept {
        JsonNode n(Kind::String, length);
        n.text_ = text;
        return n;
    }
    static JsonNode Array(const JsonNode* elements, std::uint32_t count) noexcept {
        JsonNode n(Kind::Array, count);
        n.elements_ = elements;
        return n;
    }
    static JsonNode Object(const Member* members, std::uint32_t count) noexcept {
        JsonNode n(Kind::Object, count);
        n.members_ = members;
        return n;
    }

    [[nodiscard]] Kind kind() const noexcept { return kind_; }
    [[nodiscard]] bool is_null() const noexcept { return kind_ == Kind::Null; }
    [[nodiscard]] bool is_boolean() const noexcept { return kind_ == Kind::Boolean; }
    [[nodiscard]] bool is_number() const noexcept {
        return kind_ == Kind::Integer || kind_ == Kind::Unsigned || kind_ == Kind::Float;
    }
    [[nodiscard]] bool is_number_integer() const noexcept { return kind_ == Kind::Integer || kind_ == Kind::Unsigned; }
    [[nodiscard]] bool is_number_unsigned() const noexcept { return kind_ == Kind::Unsigned; }
    [[nodiscard]] bool is_number_float() const noexcept { return kind_ == Kind::Float; }
    [[nodiscard]] bool is_string() const noexcept { return kind_ == Kind::String; }
    [[nodiscard]] bool is_array() const noexcept { return kind_ == Kind::Array; }
    [[nodiscard]] bool is_object() const noexcept { return kind_ == Kind::Object; }
    // "null", "boolean", "number", "string", "array" or "object".
    [[nodiscard]] const char* type_name() const noexcept;

    // Elements of an array or members of an object; 0 for null, 1 for any other single value.
    [[nodiscard]] std::size_t size() const noexcept {
        if (kind_ == Kind::Array || kind_ == Kind::Object) return size_;
        return kind_ == Kind::Null ? 0 : 1;
    }
    [[nodiscard]] bool empty() const noexcept { return size() == 0; }

    // Empty unless this is an array / an object.
    [[nodiscard]] std::span<const JsonNode> elements() const noexcept;
    [[nodiscard]] std::span<const Member> members() const noexcept;
    // An element of an array; a null value past its end or for anything else.
    [[nodiscard]] const JsonNode& operator[](std::size_t index) const noexcept;
    // A member of an object by key; a null value when absent or not an object.
    [[nodiscard]] const JsonNode& operator[](std::string_view key) const noexcept;
    [[nodiscard]] const JsonNode* find(std::string_view key) const noexcept;
    [[nodiscard]] bool contains(std::string_view key) const noexcept { return find(key) != nullptr; }

    // The value as T: bool, a number type (converted as the JSON library converts), std::string or
    // std::string_view. A value of another kind throws std::invalid_argument.
    template <class T>
    [[nodiscard]] T get() const;

    // An owned copy in the JSON library's form, and its compact text.
    [[nodiscard]] Json ToJson() const;
    [[nodiscard]] std::string dump() const;

private:
    constexpr JsonNode(Kind kind, std::uint32_t size) noexcept : kind_(kind), size_(size), integer_(0) {}
    [[noreturn]] void WrongKind(const char* wanted) const;

    Kind kind_;
    std::uint32_t size_;
    union {
        bool boolean_;
        std::int64_t integer_;
        std::uint64_t unsigned_;
        double float_;
        const char* text_;
        const JsonNode* elements_;
        const Member* members_;
    };
};

struct JsonNode::Member {
    std::string_view key;
    JsonNode value;
};

inline std::span<const JsonNode> JsonNode::elements() const noexcept {
    if (kind_ != Kind::Array) return {};
    return {elements_, size_};
}

inline std::span<const JsonNode::Member> JsonNode::members() const noexcept {
    if (kind_ != Kind::Object) return {};
    return {members_, size_};
}

template <class T>
T JsonNode::get() const {
    using U = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<U, bool>) {
        if (kind_ != Kind::Boolean) WrongKind("boolean");
        return boolean_;
    } else if constexpr (std::is_arithmetic_v<U>) {
        switch (kind_) {
            case Kind::Integer: return static_cast<U>(integer_);
            case Kind::Unsigned: return static_cast<U>(unsigned_);
            case Kind::Float: return static_cast<U>(float_);
            default: WrongKind("number");
        }
    } else if constexpr (std::is_same_v<U, std::string_view>) {
        if (kind_ != Kind::String) WrongKind("string");
        return {text_, size_};
    } else {
        static_assert(std::is_same_v<U, std::string>, "a node reads as bool, a number or a string");
        if (kind_ != Kind::String) WrongKind("string");
        return std::string(text_, size_);
    }
}

}  // namespace engine
