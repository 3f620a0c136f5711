// The include directions of the source tree, written once: every file may include files of its
// own floor or of a floor below, never above. A new folder must be given a floor here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Floor {
    const char* prefix;  // path from the source root; the longest matching prefix wins
    int level;
};

// Lowest first. The engine's ground floor (objects, the frame, time, platform) knows nothing of
// routines, content or UI; routines and tasks sit on it; the simulated services sit on the
// engine; the game's framework sits on both, its other subsystems on the framework; the
// executables hold everything.
constexpr Floor kFloors[] = {
    {"engine/core/", 0},     {"engine/time/", 0},     {"engine/platform/", 0}, {"engine/async/", 1},
    {"engine/rx/", 2},       {"engine/tween/", 2},    {"engine/content/", 2},  {"engine/media/", 2},
    {"engine/input/", 2},    {"engine/ui/", 3},       {"engine/testing/", 4},  {"engine/Engine.h", 4},
    {"engine/runner/", 4},   {"sdk/", 5},             {"game/framework/", 6},  {"game/", 7},
    {"app/", 8},
};

const char* const kFloorNames[] = {"engine ground floor", "engine/async", "engine (rx, tween, content, media, input)",
                                   "engine/ui", "engine top (testing, runner)", "sdk",
                                   "game/framework", "game subsystems", "app"};

// Folders whose files are not placed on a floor: tests, benchmarks and generators may include
// anything.
constexpr const char* kUnchecked[] = {"tests/", "bench/", "tools/", "build/", "cmake/", "content/", "scripts/"};

// Upward includes that are known and waiting to be mended. Each must still occur (so the list
// only shrinks); nothing may be added to it.
struct KnownUpward {
    const char* file;
    const char* included;
    const char* why;
};
constexpr KnownUpward kKnownUpward[] = {
    {"game/framework/ApplicationStart.cpp", "game/services/AppTrackingTransparency.h",
     "start-up names the tracking-consent service directly"},
    {"game/framework/SdkAutoInitializer.cpp", "game/services/AppTrackingTransparency.h",
     "start-up names the tracking-consent service directly"},
    {"game/framework/SdkAutoInitializer.cpp", "game/services/FirebaseManager.h",
     "start-up names the analytics service directly"},
    {"game/framework/SdkAutoInitializer.cpp", "game/ads/Advertisements.h", "start-up names the ad facade directly"},
    {"game/framework/SdkAutoInitializer.cpp", "game/ads/AppOpenAdManager.h",
     "start-up names the app-open ad manager directly"},
};

std::optional<int> FloorOf(const std::string& path) {
    const Floor* best = nullptr;
    for (const Floor& f : kFloors) {
        std::string_view p(f.prefix);
        if (path.compare(0, p.size(), p) == 0 && (!best || p.size() > std::string_view(best->prefix).size()))
            best = &f;
    }
    if (!best) return std::nullopt;
    return best->level;
}

bool Unchecked(const std::string& path) {
    for (const char* u : kUnchecked)
        if (path.rfind(u, 0) == 0) return true;
    return false;
}

struct Violation {
    std::string file;
    std::string included;
};

// Every quoted include of every checked source file that reaches a floor above the file's own.
std::vector<Violation> UpwardIncludes(const fs::path& root, std::vector<std::string>& unplaced) {
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<Violation> out;
    for (const char* top : {"engine", "sdk", "game", "app"}) {
        if (!fs::exists(root / top)) continue;  // a layer may not exist yet
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            if (!entry.is_regular_file()) continue;
            auto ext = entry.path().extension().string();
            if (ext != ".h" && ext != ".cpp" && ext != ".inc" && ext != ".hpp") continue;
            std::string file = fs::relative(entry.path(), root).generic_string();
            auto own = FloorOf(file);
            if (!own) {
                unplaced.push_back(file);
                continue;
            }
            std::ifstream in(entry.path());
            std::string line;
            std::smatch m;
            while (std::getline(in, line)) {
                if (!std::regex_search(line, m, include)) continue;
                std::string target = m[1].str();
                if (Unchecked(target)) continue;
                auto theirs = FloorOf(target);
                // A quoted include that names no floor is file-local (same folder).
                if (theirs && *theirs > *own) out.push_back({file, target});
            }
        }
    }
    return out;
}

TEST(LayerIncludes, NoFileIncludesAFloorAboveItsOwn) {
    std::vector<std::string> unplaced;
    auto violations = UpwardIncludes(LUMORA_SOURCE_DIR, unplaced);
    std::vector<bool> knownSeen(std::size(kKnownUpward), false);
    std::erase_if(violations, [&](const Violation& v) {
        for (size_t i = 0; i < std::size(kKnownUpward); ++i)
            if (v.file == kKnownUpward[i].file && v.included == kKnownUpward[i].included) {
                knownSeen[i] = true;
                return true;
            }
        return false;
    });
    for (size_t i = 0; i < std::size(kKnownUpward); ++i)
        if (!knownSeen[i])
            ADD_FAILURE() << kKnownUpward[i].file << " no longer includes " << kKnownUpward[i].included
                          << ": drop it from kKnownUpward";
    for (const auto& v : violations)
        ADD_FAILURE() << v.file << " (" << kFloorNames[*FloorOf(v.file)] << ") includes " << v.included << " ("
                      << kFloorNames[*FloorOf(v.included)] << ")";
    for (const auto& f : unplaced) ADD_FAILURE() << f << " lies in no floor: give its folder one in kFloors";
}

// The checker itself: a table of includes and whether each is allowed.
struct DirectionCase {
    const char* name;
    const char* from;
    const char* to;
    bool allowed;
};

class IncludeDirection : public ::testing::TestWithParam<DirectionCase> {};

TEST_P(IncludeDirection, FollowsTheFloors) {
    const auto& c = GetParam();
    auto from = FloorOf(c.from);
    auto to = FloorOf(c.to);
    ASSERT_TRUE(from && to);
    EXPECT_EQ(*to <= *from, c.allowed);
}

const DirectionCase kDirections[] = {
    {"CoreToAsync", "engine/core/MonoBehaviour.h", "engine/async/Routine.h", false},
    {"TimeToAsync", "engine/time/Time.cpp", "engine/async/MainThreadQueue.h", false},
    {"AsyncToCore", "engine/async/Routine.cpp", "engine/core/Object.h", true},
    {"AsyncToPlatform", "engine/async/MainThreadQueue.cpp", "engine/platform/Log.h", true},
    {"AsyncToTween", "engine/async/Task.cpp", "engine/tween/Tween.h", false},
    {"RxToAsync", "engine/rx/Scheduler.cpp", "engine/async/Task.h", true},
    {"CoreToUi", "engine/core/Runtime.cpp", "engine/ui/Canvas.h", false},
    {"PlatformToContent", "engine/platform/Runner.cpp", "engine/content/Assets.h", false},
    {"TweenToUi", "engine/tween/Tween.cpp", "engine/ui/Image.h", false},
    {"UiToTween", "engine/ui/Button.cpp", "engine/tween/Tween.h", true},
    {"EngineToSdk", "engine/content/Assets.cpp", "sdk/Ads.h", false},
    {"EngineToGame", "engine/ui/Button.cpp", "game/framework/Singleton.h", false},
    {"SdkToEngine", "sdk/Ads.cpp", "engine/rx/Subject.h", true},
    {"SdkToGame", "sdk/Ads.cpp", "game/ads/Advertisements.h", false},
    {"GameToSdk", "game/ads/Advertisements.cpp", "sdk/Ads.h", true},
    {"FrameworkToGameplay", "game/framework/BaseBox.cpp", "game/gameplay/LevelManager.h", false},
    {"GameplayToFramework", "game/gameplay/LevelManager.cpp", "game/framework/BaseBox.h", true},
    {"GameToApp", "game/gameplay/LevelManager.cpp", "app/Runner.h", false},
    {"AppToGame", "app/main.cpp", "game/gameplay/LevelManager.h", true},
    {"RunnerToContent", "engine/runner/HeadlessRunner.cpp", "engine/content/Assets.h", true},
};

INSTANTIATE_TEST_SUITE_P(Floors, IncludeDirection, ::testing::ValuesIn(kDirections),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
