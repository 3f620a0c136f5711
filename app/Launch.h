#pragma once
#include "app/LaunchOptions.h"

namespace lumora::app {

// Runs the game as the options say: the simulated services' profiles first, then the headless
// runner or the front end, with the player bot when asked. Returns the process exit code.
int Launch(const LaunchOptions& options);

}  // namespace lumora::app
