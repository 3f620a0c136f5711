#pragma once
// The shipped content in a scratch folder, with "Level 5" replaced by a generated level of a
// chosen number of items in the shipped level format: the shipped level's picture, slot bar
// and header, and copies of its first item spread in a grid over the picture.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include <nlohmann/json.hpp>

#ifndef LUMORA_SOURCE_DIR
#error "benchmarks need LUMORA_SOURCE_DIR"
#endif

namespace lumora_bench {

inline constexpr int kGeneratedPosition = 5;

inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces every {"ref": from} in `j` by {"ref": to}.
inline void RenameRefs(nlohmann::json& j, const std::string& from, const std::string& to) {
    if (j.is_object()) {
        if (auto it = j.find("ref"); it != j.end() && it->is_string() && *it == from) *it = to;
        for (auto& [k, v] : j.items()) RenameRefs(v, from, to);
    } else if (j.is_array()) {
        for (auto& v : j) RenameRefs(v, from, to);
    }
}

inline nlohmann::json* FindById(nlohmann::json& o, const std::string& id) {
    if (o.is_object() && o.value("id", std::string()) == id) return &o;
    if (o.is_object() && o.contains("children"))
        for (auto& c : o["children"])
            if (auto* f = FindById(c, id)) return f;
    return nullptr;
}

// The text of a level of `items` items, built from the shipped "Level 5".
inline std::string GenerateLevel(int items) {
    auto doc = nlohmann::json::parse(ReadText(std::filesystem::path(LUMORA_SOURCE_DIR) / "content/addressables/Level 5.json"));
    nlohmann::json& root = doc["objects"][0];
    nlohmann::json* picture = FindById(root, "content");
    nlohmann::json model;
    nlohmann::json kept = nlohmann::json::array();
    for (auto& c : (*picture)["children"]) {
        std::string id = c.value("id", std::string());
        if (id.rfind("item", 0) == 0) {
            if (model.is_null()) model = c;
        } else {
            kept.push_back(c);
        }
    }
    const float width = (*picture)["rect"]["sizeDelta"][0].get<float>() - 200;
    const float height = (*picture)["rect"]["sizeDelta"][1].get<float>() - 200;
    int columns = 1;
    while (columns * columns < items) ++columns;
    for (int i = 0; i < items; ++i) {
        nlohmann::json item = model;
        std::string id = "item" + std::to_string(i + 1);
        RenameRefs(item, model["id"].get<std::string>(), id);
        item["id"] = id;
        item["name"] = "Item " + std::to_string(i + 1);
        float x = -width / 2 + width * (static_cast<float>(i % columns) + 0.5f) / static_cast<float>(columns);
        float y = -height / 2 + height * (static_cast<float>(i / columns) + 0.5f) / static_cast<float>(columns);
        item["rect"]["anchoredPosition"] = {x, y};
        for (auto& c : item["components"])
            if (c["type"] == "ItemFind") c["fields"]["zoomValueAllowSeeItem"] = 3 + i % 7;
        kept.push_back(std::move(item));
    }
    (*picture)["children"] = std::move(kept);
    return doc.dump();
}

// A copy of the shipped content folder whose "Level 5" holds a generated level; removed on
// destruction.
class GeneratedContent {
public:
    explicit GeneratedContent(int items) {
        std::string tmpl = (std::filesystem::temp_directory_path() / "lumora-bench-XXXXXX").string();
        if (char* made = mkdtemp(tmpl.data())) root_ = made;
        std::filesystem::copy(std::filesystem::path(LUMORA_SOURCE_DIR) / "content", root_,
                              std::filesystem::copy_options::recursive);
        text_ = GenerateLevel(items);
        std::ofstream(levelFile(), std::ios::binary) << text_;
    }
    ~GeneratedContent() {
        std::error_code ec;
        if (!root_.empty()) std::filesystem::remove_all(root_, ec);
    }
    GeneratedContent(const GeneratedContent&) = delete;
    GeneratedContent& operator=(const GeneratedContent&) = delete;

    [[nodiscard]] const std::filesystem::path& root() const noexcept { return root_; }
    [[nodiscard]] std::filesystem::path levelFile() const { return root_ / "addressables/Level 5.json"; }
    [[nodiscard]] const std::string& text() const noexcept { return text_; }

private:
    std::filesystem::path root_;
    std::string text_;
};

}  // namespace lumora_bench
