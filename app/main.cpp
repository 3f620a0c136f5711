// The headless runner: boots the first scene of the build list from content and runs frames on
// a manual clock. With --autoplay a player bot plays the level in place until the win.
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
constexpr const char* kBotUsage = "Player bot: --autoplay [--max-seconds S (default 600)] [--level N]";

int BadOption(const std::string& message) {
    std::fprintf(stderr, "lumora: %s\n%s\n%s\n", message.c_str(), engine::CommandLine::Usage().c_str(), kBotUsage);
    return 2;
}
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
                                 std::string(i + 1 < argc ? argv[i + 1] : "") + "\"");
            ++i;
        } else if (a == "--level") {
            if (i + 1 >= argc || !engine::ParseWholeNumber(argv[i + 1], bot.level) || bot.level < 1)
                return BadOption("--level needs a whole number of 1 or more, not \"" +
                                 std::string(i + 1 < argc ? argv[i + 1] : "") + "\"");
            ++i;
        } else {
            if (a == "--help") {
                std::puts(kBotUsage);
            }
            rest.push_back(argv[i]);
        }
    }
    if (!autoplay) return engine::HeadlessRunner::Run(static_cast<int>(rest.size()), rest.data());
    PlayerBot player(bot);
    return engine::HeadlessRunner::Run(static_cast<int>(rest.size()), rest.data(), &player);
}
