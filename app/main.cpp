// The game's executable: reads the command line once, then runs the game headless on a manual
// clock, in a window, or offscreen into a screenshot, with the player bot when asked
// (`lumora --help` lists the options).
#include <cstdio>

#include "app/Launch.h"
#include "app/LaunchOptions.h"

int main(int argc, char** argv) {
    lumora::app::ParsedCommandLine parsed = lumora::app::ParseCommandLine(argc, argv);
    if (!parsed.options) {
        std::fputs(parsed.out.c_str(), stdout);
        std::fputs(parsed.err.c_str(), stderr);
        return parsed.exitCode;
    }
    return lumora::app::Launch(*parsed.options);
}
