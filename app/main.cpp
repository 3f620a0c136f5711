// The headless runner: boots the first scene of the build list from content and runs frames on
// a manual clock. With --autoplay a player bot plays the level in place until the win, and with
// --levels K it goes on through the level end until K levels are won.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/CommandLine.h"
#include "engine/platform/HeadlessRunner.h"
#include "engine/platform/NumberText.h"
#include "game/bot/PlayerBot.h"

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
        } else {
            if (a == "--help") std::puts(kBotUsage);
            // The seed also drives the bot's choices; the runner takes it as well and checks it.
            unsigned seed = 0;
            if (a == "--seed" && i + 1 < argc && engine::ParseWholeNumber(argv[i + 1], seed)) bot.seed = seed;
            rest.push_back(argv[i]);
        }
    }
    if (!autoplay) return engine::HeadlessRunner::Run(static_cast<int>(rest.size()), rest.data());
    PlayerBot player(bot);
    return engine::HeadlessRunner::Run(static_cast<int>(rest.size()), rest.data(), &player);
}
