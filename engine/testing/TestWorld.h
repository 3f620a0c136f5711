#pragma once
#include <filesystem>
#include <functional>
#include <memory>

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"

namespace engine::testing {

// A world for one test: a fresh runtime on a manual clock, the log captured, a temporary data
// folder that is removed afterwards. Time moves only when the test steps it.
class TestWorld {
public:
    explicit TestWorld(double step = 1.0 / 60.0);
    ~TestWorld();
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    Runtime& runtime() noexcept { return *runtime_; }
    LogCapture& log() noexcept { return *log_; }
    [[nodiscard]] const std::filesystem::path& dataFolder() const noexcept { return dataFolder_; }

    // One frame of `dt` seconds (the default step when negative).
    void Step(double dt = -1);
    void StepFrames(int frames, double dt = -1);
    // Frames of the default step until `seconds` of unscaled time have passed.
    void RunFor(double seconds);
    // Frames until the predicate holds (checked after each frame); false when `limitSeconds`
    // of unscaled time pass first.
    bool RunUntil(const std::function<bool()>& predicate, double limitSeconds = 10.0);

    [[nodiscard]] double step() const noexcept { return step_; }
    void SetStep(double step) noexcept { step_ = step; }

private:
    std::unique_ptr<LogCapture> log_;
    std::filesystem::path dataFolder_;
    std::unique_ptr<Runtime> runtime_;
    double step_;
};

}  // namespace engine::testing
