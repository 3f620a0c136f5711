#pragma once
#include <optional>
#include <string>

#include "app/window/WindowRunner.h"
#include "engine/runner/RunOptions.h"
#include "game/bot/PlayerBot.h"

namespace lumora::app {

// Everything the executable's command line can say, read once: the run itself, how the front
// end shows it, the player bot and the simulated services.
struct LaunchOptions {
    engine::RunOptions run;
    window::WindowOptions front;
    bool autoplay = false;
    PlayerBot::Options bot;
    // A remote-configuration server profile: a file or a shipped name ("default" without it).
    std::string remoteConfig;
    // An ad-services profile: a file or a shipped name ("fill" without it).
    std::string ads;
};

// A command line read: the options to run with, or the exit code and what to print instead
// (the help or the version on standard output, an error on standard error).
struct ParsedCommandLine {
    std::optional<LaunchOptions> options;
    int exitCode = 0;
    std::string out;
    std::string err;
};

// Reads argv[1..]. Looks at no data folder, content or network, except to check that a folder
// option names a folder.
[[nodiscard]] ParsedCommandLine ParseCommandLine(int argc, const char* const* argv);

// The text --help prints: the usage line, then the options by group with their defaults.
[[nodiscard]] std::string HelpText();

}  // namespace lumora::app
