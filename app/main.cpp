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
#include "sdk/ads/AdProfile.h"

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
    std::optional<std::string> adsProfile;
    std::optional<std::string> contentDir;
    std::optional<double> seed;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        double v = 0;
        // The runner reads these too; the ad profile needs them before the run starts.
        if ((a == "--content" || a == "--seed") && i + 1 < argc) {
            if (a == "--content") contentDir = argv[i + 1];
            else if (ParseNumber(argv[i + 1], v) && v >= 0 && v <= 4294967295.0) seed = v;
        }
        if (a == "--ads") {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "lumora: --ads needs a profile name or file\n");
                return 2;
            }
            adsProfile = argv[++i];
        } else if (a == "--autoplay") {
            autoplay = true;
        } else if (a == "--max-seconds" || a == "--level") {
            if (i + 1 >= argc || !ParseNumber(argv[i + 1], v) || v <= 0) {
                std::fprintf(stderr, "lumora: %s needs a positive number\n", argv[i]);
                return 2;
            }
            ++i;
            if (a == "--max-seconds") bot.maxSeconds = v;
            else bot.level = static_cast<int>(v);
        } else {
            if (a == "--help") {
                std::puts("Player bot: --autoplay [--max-seconds S (default 600)] [--level N]");
                std::puts("Simulated ad services: --ads PROFILE (fill, no-fill, flaky, slow, or a file; --seed seeds it)");
            }
            rest.push_back(argv[i]);
        }
    }
    if (adsProfile || seed) {
        if (contentDir) engine::ContentFolder::Set(*contentDir);
        std::string error;
        auto profile = sdk::AdProfile::Load(adsProfile.value_or("fill"), error);
        if (!profile) {
            std::fprintf(stderr, "lumora: %s\n", error.c_str());
            return 2;
        }
        if (seed) profile->seed = static_cast<std::uint32_t>(*seed);
        sdk::AdProfile::Select(std::move(profile));
    }
    if (!autoplay) return engine::HeadlessRunner::Run(static_cast<int>(rest.size()), rest.data());
    PlayerBot player(bot);
    return engine::HeadlessRunner::Run(static_cast<int>(rest.size()), rest.data(), &player);
}
