// The headless runner: boots the first scene of the build list from content and runs frames on
// a manual clock. With --autoplay a player bot plays the level in place until the win. --window
// and --screenshot run the same game through the SDL front end instead.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/window/WindowRunner.h"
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
                std::puts("Window: --window | --screenshot FILE [--frames N]  [--size WxH]");
            }
            rest.push_back(argv[i]);
        }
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
