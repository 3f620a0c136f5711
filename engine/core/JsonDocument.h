#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/JsonNode.h"

namespace engine {

// A parsed document: its root value and the storage every value, key and string of it lives in.
// Moving a document keeps its values where they are, so nodes taken from it stay valid for as
// long as the document lives (wherever it has moved to).
class JsonDocument {
public:
    JsonDocument();
    JsonDocument(JsonDocument&&) noexcept = default;
    JsonDocument& operator=(JsonDocument&&) noexcept = default;
    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;

    // A copy of a value of the JSON library; throws std::length_error for a list or text too long
    // for a node (over four billion).
    [[nodiscard]] static JsonDocument FromJson(const Json& value);

    [[nodiscard]] const JsonNode& Root() const noexcept { return *root_; }

    // Building, for parsers. `capacityHint` sizes the first block of storage (a document's text
    // length is a fair guess); more is taken as needed. Values handed to SetRoot, and the
    // elements, members and text they point to, must come from this document's storage.
    void Reserve(std::size_t capacityHint);
    [[nodiscard]] JsonNode* NewElements(std::size_t count);
    [[nodiscard]] JsonNode::Member* NewMembers(std::size_t count);
    [[nodiscard]] const char* NewText(std::string_view text);
    void SetRoot(const JsonNode& root) noexcept { *root_ = root; }
    // Keeps the text a parser is about to read, so that its strings and keys can be pointed to
    // where they stand instead of copied: the document then costs little more than its text.
    // Returns the kept text, which stays in place for as long as the document lives.
    std::string_view KeepText(std::string text);
    // Whether `text` lies within the kept text.
    [[nodiscard]] bool Keeps(std::string_view text) const noexcept;
    // Gives the kept text back, for a parser that failed and reads it another way; nothing of the
    // document may point into it any more.
    [[nodiscard]] std::string TakeKeptText();

    // Sorts members[0, count) by key and drops all but the last of a repeated key, as the JSON
    // library's objects do; returns the count left.
    static std::size_t SortMembers(JsonNode::Member* members, std::size_t count);

private:
    void* Allocate(std::size_t bytes, std::size_t align);

    std::vector<std::unique_ptr<std::byte[]>> blocks_;
    std::byte* next_ = nullptr;
    std::size_t left_ = 0;
    std::size_t nextBlock_ = 0;
    std::unique_ptr<JsonNode> root_;
    // On the heap, so that moving the document never moves the text (a short string would).
    std::unique_ptr<std::string> kept_;
};

}  // namespace engine
