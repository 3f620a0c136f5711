#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Where the game's content lives: scenes/, resources/, addressables/, assets/, data/ and the
// build list. `--content DIR` sets it; the default is "content" under the working folder.
class ContentFolder {
public:
    [[nodiscard]] static std::filesystem::path Path();
    // An empty path restores the default.
    static void Set(std::filesystem::path path);

    // Reads a file of the content folder; nothing when it is absent or unreadable. A file that is
    // there but refused (not a regular file, over the size limit) is logged as an error.
    [[nodiscard]] static std::optional<std::string> ReadFile(const std::filesystem::path& relative);
    // The same without the log: `error` names the file and the reason, and stays empty when the
    // file is simply absent.
    [[nodiscard]] static std::optional<std::string> ReadFile(const std::filesystem::path& relative, std::string& error);
    // True for a relative path of plain names: no "..", no root, no empty segment, no backslash.
    [[nodiscard]] static bool IsSafeRelativePath(std::string_view path);
};

}  // namespace engine
