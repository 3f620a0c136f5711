#pragma once
#include <filesystem>

namespace engine {

// Where the game keeps its saved files: `--data-dir`, else $XDG_DATA_HOME/lumora, else
// ~/.local/share/lumora.
class DataFolder {
public:
    [[nodiscard]] static std::filesystem::path Path();
    // Sets the folder (made on first use). An empty path restores the default.
    static void Set(std::filesystem::path path);
    [[nodiscard]] static std::filesystem::path Default();
    // Counts calls to Set, so that holders of files in the folder can tell it has moved.
    [[nodiscard]] static unsigned long long Generation() noexcept;
};

}  // namespace engine
