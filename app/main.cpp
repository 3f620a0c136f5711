// The headless runner: boots the first scene of the build list and runs frames on a manual clock.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/Engine.h"

namespace {

struct Options {
    long long frames = 600;
    double timeStep = 1.0 / 60.0;
    std::string dataDir;
    long long seed = 0;
    bool seedSet = false;
};

void PrintHelp() {
    std::puts(
        "Usage: lumora [options]\n"
        "  --frames N       frames to run headless (default 600)\n"
        "  --time-step S    seconds per frame (default 1/60)\n"
        "  --data-dir DIR   folder for saved data (default: $XDG_DATA_HOME/lumora)\n"
        "  --seed N         seed of the random generator\n"
        "  --help           this text");
}

bool ParseNumber(std::string_view text, double& out) {
    try {
        size_t used = 0;
        out = std::stod(std::string(text), &used);
        return used == text.size();
    } catch (...) {
        return false;
    }
}

// Returns 0 to go on, or an exit code.
int Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        auto value = [&](double& out) {
            if (i + 1 >= argc || !ParseNumber(argv[i + 1], out)) {
                std::fprintf(stderr, "lumora: %s needs a number\n", argv[i]);
                return false;
            }
            ++i;
            return true;
        };
        double v = 0;
        if (a == "--help" || a == "-h") {
            PrintHelp();
            return -1;
        } else if (a == "--frames") {
            if (!value(v) || v < 0) return 2;
            o.frames = static_cast<long long>(v);
        } else if (a == "--time-step") {
            if (!value(v) || v <= 0) return 2;
            o.timeStep = v;
        } else if (a == "--seed") {
            if (!value(v)) return 2;
            o.seed = static_cast<long long>(v);
            o.seedSet = true;
        } else if (a == "--data-dir") {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "lumora: --data-dir needs a folder\n");
                return 2;
            }
            o.dataDir = argv[++i];
        } else {
            std::fprintf(stderr, "lumora: unknown option %s (see --help)\n", argv[i]);
            return 2;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (int rc = Parse(argc, argv, options)) return rc < 0 ? 0 : rc;
    if (!options.dataDir.empty()) engine::DataFolder::Set(options.dataDir);
    if (options.seedSet) engine::Random::InitState(static_cast<int>(options.seed));

    engine::Runtime runtime(std::make_unique<engine::ManualClock>(options.timeStep));
    // Until the game's scenes exist, the build list holds one empty boot scene.
    engine::SceneManager::RegisterBuilder("Preload", [](engine::Scene) {
        engine::GameObject::Create("Boot");
        return true;
    });
    engine::SceneManager::LoadFirstScene();
    engine::Log::Info("Booted scene " + engine::SceneManager::GetActiveScene().name());
    for (long long i = 0; i < options.frames; ++i) runtime.Tick();
    std::printf("Ran %lld frames, %.2f s of game time.\n", options.frames, runtime.time());
    return 0;
}
