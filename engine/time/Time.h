#pragma once

namespace engine {

// The current frame's time, read from the running world.
struct Time {
    // Game time: scaled by the time scale.
    [[nodiscard]] static float deltaTime();
    [[nodiscard]] static float time();
    // Unscaled time: the clock's delta, capped at 1/3 s.
    [[nodiscard]] static float unscaledDeltaTime();
    [[nodiscard]] static float unscaledTime();
    [[nodiscard]] static float realtimeSinceStartup();
    [[nodiscard]] static double timeAsDouble();
    [[nodiscard]] static double unscaledTimeAsDouble();
    [[nodiscard]] static double realtimeAsDouble();
    [[nodiscard]] static long long frameCount();
    [[nodiscard]] static float timeScale();
    // Takes effect from the next frame's game delta.
    static void SetTimeScale(float scale);

    static constexpr double kMaxDelta = 1.0 / 3.0;
};

}  // namespace engine
