// The headless runner: boots the first scene of the build list from content and runs frames on
// a manual clock (see --help).
#include "engine/platform/HeadlessRunner.h"

int main(int argc, char** argv) { return engine::HeadlessRunner::Run(argc, argv); }
