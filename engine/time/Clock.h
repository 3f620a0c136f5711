#pragma once
#include <chrono>

namespace engine {

// Where a frame's unscaled delta comes from.
class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since the previous call (the first call: since construction or the last Reset).
    virtual double NextDelta() = 0;
    // Seconds of real time since start-up, as this clock counts them.
    [[nodiscard]] virtual double RealtimeSinceStartup() const = 0;
};

// Every frame advances by a chosen step (tests and headless runs).
class ManualClock final : public Clock {
public:
    explicit ManualClock(double step = 1.0 / 60.0) : step_(step) {}
    void SetStep(double step) noexcept { step_ = step; }
    [[nodiscard]] double Step() const noexcept { return step_; }
    double NextDelta() override {
        elapsed_ += step_;
        return step_;
    }
    // A frame of a chosen length (World::Step(dt)).
    double Advance(double dt) {
        elapsed_ += dt;
        return dt;
    }
    [[nodiscard]] double RealtimeSinceStartup() const override { return elapsed_; }

private:
    double step_;
    double elapsed_ = 0;
};

// The machine's monotonic clock (the window front end).
class RealClock final : public Clock {
public:
    RealClock() : start_(std::chrono::steady_clock::now()), last_(start_) {}
    double NextDelta() override {
        auto now = std::chrono::steady_clock::now();
        double d = std::chrono::duration<double>(now - last_).count();
        last_ = now;
        return d;
    }
    [[nodiscard]] double RealtimeSinceStartup() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }

private:
    std::chrono::steady_clock::time_point start_, last_;
};

}  // namespace engine
