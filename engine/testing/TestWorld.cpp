/*
 * Sets up and tears down the engine for one test, and advances it only through explicit frames.
 * The constructor starts log capture, then picks the data folder, then builds the runtime; the
 * destructor drops the runtime first, so the folder and the capture still exist while it shuts
 * down.
 */
#include "engine/testing/TestWorld.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/platform/DataFolder.h"

namespace engine::testing {

TestWorld::TestWorld(double step) : step_(step) {
    log_ = std::make_unique<LogCapture>(std::getenv("LUMORA_TEST_LOG") != nullptr);
    Log::SetEnabled(true);
    std::string tmpl = (std::filesystem::temp_directory_path() / "lumora-test-XXXXXX").string();
    // mkdtemp rewrites the X characters in place; on failure the path stays empty and the
    // destructor removes nothing.
    if (char* made = mkdtemp(tmpl.data())) dataFolder_ = made;
    DataFolder::Set(dataFolder_);
    runtime_ = std::make_unique<Runtime>(std::make_unique<ManualClock>(step));
}

TestWorld::~TestWorld() {
    runtime_.reset();
    DataFolder::Set({});
    Log::SetEnabled(true);
    std::error_code ec;
    if (!dataFolder_.empty()) std::filesystem::remove_all(dataFolder_, ec);
    log_.reset();
}

void TestWorld::Step(double dt) { runtime_->Step(dt < 0 ? step_ : dt); }

void TestWorld::StepFrames(int frames, double dt) {
    for (int i = 0; i < frames; ++i) Step(dt);
}

void TestWorld::RunFor(double seconds) {
    // The slack absorbs rounding: ten steps of 0.1 sum to just under 1.0, which would otherwise
    // cost an eleventh frame.
    double end = runtime_->unscaledTime() + seconds - 1e-9;
    while (runtime_->unscaledTime() < end) Step();
}

bool TestWorld::RunUntil(const std::function<bool()>& predicate, double limitSeconds) {
    double end = runtime_->unscaledTime() + limitSeconds;
    while (runtime_->unscaledTime() < end) {
        Step();
        if (predicate()) return true;
    }
    // With a zero or negative limit no frame runs, and this is the only check.
    return predicate();
}

}  // namespace engine::testing
