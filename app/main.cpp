// The headless runner: boots the first scene of the build list from content and runs frames on
// a manual clock. With --autoplay a player bot plays the level in place until the win, and with
// --levels K it goes on through the level end until K levels are won.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/HeadlessRunner.h"
#include "game/bot/PlayerBot.h"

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
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        double v = 0;
        if (a == "--autoplay") {
            autoplay = true;
        } else if (a == "--max-seconds" || a == "--level" || a == "--levels") {
            if (i + 1 >= argc || !ParseNumber(argv[i + 1], v) || v <= 0) {
                std::fprintf(stderr, "lumora: %s needs a positive number\n", argv[i]);
                return 2;
            }
            ++i;
            if (a == "--max-seconds") bot.maxSeconds = v;
            else if (a == "--level") bot.level = static_cast<int>(v);
            else bot.levels = static_cast<int>(v);
        } else {
            if (a == "--help") {
                std::puts("Player bot: --autoplay [--max-seconds S a level (default 600)] [--level N] [--levels K (default 1)]"
                          "; its choices follow --seed");
            }
            // The seed also drives the bot's choices; the runner takes it as well.
            if (a == "--seed" && i + 1 < argc && ParseNumber(argv[i + 1], v) && v >= 0)
                bot.seed = static_cast<unsigned>(v);
            rest.push_back(argv[i]);
        }
    }
    if (!autoplay) return engine::HeadlessRunner::Run(static_cast<int>(rest.size()), rest.data());
    PlayerBot player(bot);
    return engine::HeadlessRunner::Run(static_cast<int>(rest.size()), rest.data(), &player);
}
