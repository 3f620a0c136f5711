#pragma once
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/content/ContentFolder.h"

namespace lumora_test {

// A content folder of a few files for one test; it becomes the current content folder and is
// removed afterwards.
class TempContent {
public:
    TempContent() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "lumora-content-XXXXXX").string();
        if (char* made = mkdtemp(tmpl.data())) root_ = made;
        engine::ContentFolder::Set(root_);
    }
    ~TempContent() {
        engine::ContentFolder::Set({});
        std::error_code ec;
        if (!root_.empty()) std::filesystem::remove_all(root_, ec);
    }
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

    void Write(const std::string& relative, const std::string& text) const {
        auto file = root_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    [[nodiscard]] const std::filesystem::path& root() const noexcept { return root_; }

private:
    std::filesystem::path root_;
};

}  // namespace lumora_test
