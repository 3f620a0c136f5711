// The headless runner: boots the first scene of the build list from content and runs frames on
// a manual clock. With --autoplay a player bot plays the level in place until the win.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/ContentFolder.h"
#include "engine/platform/HeadlessRunner.h"
#include "game/bot/PlayerBot.h"
#include "sdk/remoteconfig/ServerProfile.h"

namespace {
bool ParseNumber(const char* text, double& out) {
    char* end = nullptr;
    out = std::strtod(text, &end);
    return end && *end == '\0' && end != text;
}
}  // namespace

int main(int argc, char** argv) {
    // The bot's options are taken out here; the rest goes to the runner.
    std::vector<const char*> rest{argv[0]};
    bool autoplay = false;
    PlayerBot::Options bot;
    std::string remoteConfig;
    bool contentGiven = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        double v = 0;
        if (a == "--autoplay") {
            autoplay = true;
        } else if (a == "--max-seconds" || a == "--level") {
            if (i + 1 >= argc || !ParseNumber(argv[i + 1], v) || v <= 0) {
                std::fprintf(stderr, "lumora: %s needs a positive number\n", argv[i]);
                return 2;
            }
            ++i;
            if (a == "--max-seconds") bot.maxSeconds = v;
            else bot.level = static_cast<int>(v);
        } else if (a == "--remote-config") {
            if (i + 1 >= argc || !*argv[i + 1]) {
                std::fprintf(stderr, "lumora: --remote-config needs a file or a profile name\n");
                return 2;
            }
            remoteConfig = argv[++i];
        } else {
            if (a == "--content") contentGiven = true;
            if (a == "--help") {
                std::puts("Player bot: --autoplay [--max-seconds S (default 600)] [--level N]");
                std::puts("Remote configuration server: --remote-config FILE|PROFILE (default, unset, failing,"
                          " throttled; default: default)");
            }
            rest.push_back(argv[i]);
        }
    }
    // The server profile is read from the content folder, so --content must be in force first.
    if (contentGiven) {
        for (size_t i = 1; i + 1 < rest.size(); ++i)
            if (std::string_view(rest[i]) == "--content") engine::ContentFolder::Set(rest[i + 1]);
    }
    std::string error;
    if (!remoteConfig.empty()) {
        auto profile = sdk::remoteconfig::ServerProfile::Load(remoteConfig, error);
        if (!profile) {
            std::fprintf(stderr, "lumora: --remote-config: %s\n", error.c_str());
            return 2;
        }
        sdk::remoteconfig::ServerProfile::Select(std::move(profile));
    } else if (auto profile = sdk::remoteconfig::ServerProfile::Load("default", error)) {
        sdk::remoteconfig::ServerProfile::Select(std::move(profile));
    } else {
        std::fprintf(stderr, "lumora: no remote configuration server (%s); the server sets no keys\n", error.c_str());
    }
    if (!autoplay) return engine::HeadlessRunner::Run(static_cast<int>(rest.size()), rest.data());
    PlayerBot player(bot);
    return engine::HeadlessRunner::Run(static_cast<int>(rest.size()), rest.data(), &player);
}
