#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The runner's options:
//   --data-dir DIR  --content DIR  --seed N  --offline  --language NAME  --frames N  --time-step S
//   --scene NAME  --keys "A B ..."  --help
struct CommandLine {
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> contentDir;
    std::optional<std::uint32_t> seed;
    bool offline = false;
    std::optional<std::string> language;
    int frames = 600;
    double timeStep = 1.0 / 60.0;
    // A scene of the build list to start instead of the first one.
    std::optional<std::string> scene;
    // Key names pressed one per frame from the first frame on (each released the frame after).
    std::vector<std::string> keys;
    bool help = false;

    // Nothing, with the reason in `error`, for an unknown option or a bad value.
    [[nodiscard]] static std::optional<CommandLine> Parse(int argc, const char* const* argv, std::string& error);
    [[nodiscard]] static std::string Usage();

    // The data and content folders; call before the world exists.
    void ApplyFolders() const;
    // Reachability, language and the random seed of the current world.
    void ApplyToWorld() const;
};

}  // namespace engine
