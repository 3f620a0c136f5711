#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/KeyCode.h"

namespace engine {

class InputState;

// What a run of the game is told from outside: folders, seed, reachability, language, how many
// frames and how long each. The executable reads them off its command line (app/); the runners
// only apply them.
struct RunOptions {
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> contentDir;
    std::optional<std::uint32_t> seed;
    bool offline = false;
    std::optional<std::string> language;
    int frames = 600;
    double timeStep = 1.0 / 60.0;
    // A scene of the build list to start instead of the first one.
    std::optional<std::string> scene;
    // Keys pressed one per frame from the first frame on (each released the frame after).
    std::vector<KeyCode> keys;

    // The data and content folders; call before the world exists.
    void ApplyFolders() const;
    // Reachability, language and the random seed of the current world.
    void ApplyToWorld() const;
    // Before the run's frame `frame` (0 first): key `frame` goes down, the one before it up.
    void PressKeys(InputState& input, int frame) const;
};

}  // namespace engine
