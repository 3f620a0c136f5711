// The headless runner: boots the first scene of the build list from content and runs frames on
// a manual clock. With --autoplay a player bot plays the level in place until the win, and with
// --levels K it goes on through the level end until K levels are won. --window and --screenshot
// run the same game through the SDL front end instead.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/window/WindowRunner.h"
#include "engine/content/ContentFolder.h"
#include "engine/runner/CommandLine.h"
#include "engine/runner/HeadlessRunner.h"
#include "engine/platform/NumberText.h"
#include "game/bot/PlayerBot.h"
#include "sdk/ads/AdProfile.h"
#include "sdk/remoteconfig/ServerProfile.h"

namespace {
constexpr const char* kBotUsage =
    "Player bot: --autoplay [--max-seconds S a level (default 600)] [--level N] [--levels K (default 1)]; "
    "its choices follow --seed";

int BadOption(const std::string& message) {
    std::fprintf(stderr, "lumora: %s\n%s\n%s\n", message.c_str(), engine::CommandLine::Usage().c_str(), kBotUsage);
    return 2;
}

const char* ValueAfter(int i, int argc, char** argv) { return i + 1 < argc ? argv[i + 1] : ""; }
}  // namespace

int main(int argc, char** argv) {
    // The bot's options are taken out here; the rest goes to the runner.
    std::vector<const char*> rest{argv[0]};
    bool autoplay = false;
    PlayerBot::Options bot;
    std::string remoteConfig;
    std::string adsProfile;
    std::optional<unsigned> seedGiven;
    bool contentGiven = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        if (a == "--autoplay") {
            autoplay = true;
        } else if (a == "--max-seconds") {
            if (i + 1 >= argc || !engine::ParsePositiveSeconds(argv[i + 1], bot.maxSeconds))
                return BadOption("--max-seconds needs a finite number of seconds above 0, not \"" +
                                 std::string(ValueAfter(i, argc, argv)) + "\"");
            ++i;
        } else if (a == "--level" || a == "--levels") {
            int& target = a == "--level" ? bot.level : bot.levels;
            if (i + 1 >= argc || !engine::ParseWholeNumber(argv[i + 1], target) || target < 1)
                return BadOption(std::string(a) + " needs a whole number of 1 or more, not \"" +
                                 std::string(ValueAfter(i, argc, argv)) + "\"");
            ++i;
        } else if (a == "--ads") {
            if (i + 1 >= argc || !*argv[i + 1]) return BadOption("--ads needs a file or a profile name");
            adsProfile = argv[++i];
        } else if (a == "--remote-config") {
            if (i + 1 >= argc || !*argv[i + 1]) return BadOption("--remote-config needs a file or a profile name");
            remoteConfig = argv[++i];
        } else {
            if (a == "--content") contentGiven = true;
            if (a == "--help") {
                std::puts(kBotUsage);
                std::puts("Remote configuration server: --remote-config FILE|PROFILE (default, unset, failing,"
                          " throttled; without the option: default)");
                std::puts("Simulated ad services: --ads FILE|PROFILE (fill, no-fill, flaky, slow; default: fill);"
                          " --seed seeds it");
                std::puts("Window: --window | --screenshot FILE [--frames N]  [--size WxH]");
            }
            // The seed also drives the bot's choices; the runner takes it as well and checks it.
            unsigned seed = 0;
            if (a == "--seed" && i + 1 < argc && engine::ParseWholeNumber(argv[i + 1], seed)) {
                bot.seed = seed;
                seedGiven = seed;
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
    if (!adsProfile.empty() || seedGiven) {
        auto profile = sdk::AdProfile::Load(adsProfile.empty() ? "fill" : adsProfile, error);
        if (!profile) {
            std::fprintf(stderr, "lumora: --ads: %s\n", error.c_str());
            return 2;
        }
        if (seedGiven) profile->seed = *seedGiven;
        sdk::AdProfile::Select(std::move(profile));
    }
    int n = static_cast<int>(rest.size());
    bool front = lumora::window::WindowRunner::Wanted(n, rest.data());
    if (!autoplay) {
        return front ? lumora::window::WindowRunner::Run(n, rest.data()) : engine::HeadlessRunner::Run(n, rest.data());
    }
    PlayerBot player(bot);
    return front ? lumora::window::WindowRunner::Run(n, rest.data(), &player)
                 : engine::HeadlessRunner::Run(n, rest.data(), &player);
}
