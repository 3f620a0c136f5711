#pragma once
// The shipped level templates by name ("Level 12"), sorted, for suites run once a level; name
// each case with lumora_test::CaseName ("Level_12").
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#ifndef LUMORA_SOURCE_DIR
#error "tests need LUMORA_SOURCE_DIR"
#endif

namespace lumora_test {

inline std::vector<std::string> ShippedLevelNames() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(LUMORA_SOURCE_DIR) / "content/addressables"))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace lumora_test
