#pragma once

namespace engine {

// The headless run: parses the command line, boots the build list's first scene from content
// and steps the given number of frames on a manual clock (or until the game quits). Returns the
// process exit code: 0 after a run, 1 when content cannot start, 2 for a bad command line.
class HeadlessRunner {
public:
    static int Run(int argc, const char* const* argv);
};

}  // namespace engine
