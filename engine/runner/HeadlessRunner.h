#pragma once
#include "engine/runner/RunOptions.h"

namespace engine {

// The headless run: boots the build list's first scene (or the one the options name) from
// content and steps the given number of frames on a manual clock (or until the game quits).
// Returns the process exit code: 0 after a run, 1 when content cannot start, a scene fails to
// build, another game holds the data folder or the run reported a failure (a level that did not
// load, progress that could not be saved).
class HeadlessRunner {
public:
    // Something that plays the game during a headless run (the player bot). With a driver the
    // run ignores the frame count and goes on until the driver ends it.
    class Driver {
    public:
        virtual ~Driver() = default;
        // After the first scene is loaded, before the first frame.
        virtual void Begin() {}
        // Before each frame; false ends the run.
        virtual bool BeforeFrame() = 0;
        [[nodiscard]] virtual int ExitCode() const { return 0; }
    };

    static int Run(const RunOptions& options, Driver* driver = nullptr);

    // Prints the current world's reported failures to stderr; true when there were any.
    static bool ReportFailures();
};

}  // namespace engine
