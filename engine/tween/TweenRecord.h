#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine::detail {

enum class TweenKind : std::uint8_t { Value, Position, LocalPosition, LocalScale, Rotation, LocalRotation, Call, Sequence };

// Delay: waiting out the delay (or never updated). Running: between start and end, playing or
// paused. Completed: at its end and kept (auto-kill off). Killed: gone; freed after the pass.
enum class TweenPhase : std::uint8_t { Delay, Running, Completed, Killed };

// Up to four floats: the common shape of every tweened value.
struct TweenValue {
    float v[4] = {0, 0, 0, 0};

    static TweenValue Of(float x) { return {{x, 0, 0, 0}}; }
    static TweenValue Of(Vector2 x) { return {{x.x, x.y, 0, 0}}; }
    static TweenValue Of(Vector3 x) { return {{x.x, x.y, x.z, 0}}; }
    static TweenValue Of(Color x) { return {{x.r, x.g, x.b, x.a}}; }

    template <class T>
    [[nodiscard]] T As() const {
        if constexpr (std::is_same_v<T, float>) return v[0];
        else if constexpr (std::is_same_v<T, Vector2>) return {v[0], v[1]};
        else if constexpr (std::is_same_v<T, Vector3>) return {v[0], v[1], v[2]};
        else return Color{v[0], v[1], v[2], v[3]};
    }
};

template <class T>
struct Accessor {
    std::function<T()> get;
    std::function<void(T)> set;
};
using AnyAccessor = std::variant<std::monostate, Accessor<float>, Accessor<Vector2>, Accessor<Vector3>, Accessor<Color>>;

template <class T>
concept TweenableValue =
    std::is_same_v<T, float> || std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> || std::is_same_v<T, Color>;

// One step of a sequence's timeline: a nested tween (slot) or a callback, placed at `at`.
struct SequenceItem {
    double at = 0;
    int slot = -1;
    std::function<void()> callback;
};

// The state of one tween, kept in the manager's slots and reached through handles.
struct TweenRecord {
    int uid = 0;  // 0 while the slot is free
    TweenKind kind = TweenKind::Value;
    TweenPhase phase = TweenPhase::Delay;
    bool playing = true;
    bool backwards = false;
    bool unscaled = false;
    bool autoKill = true;
    bool started = false;    // start values read
    bool hasFrom = false;    // the start value is fixed, not read
    bool hasOwner = false;
    bool nestedComplete = false;
    int parent = -1;         // slot of the sequence holding it

    Ease ease = kDefaultEase;
    LoopType loopType = LoopType::Restart;
    int loops = 1;           // -1: endless
    double duration = 0;     // one cycle; for sequences the timeline's length
    double delay = 0;

    double delayElapsed = 0;
    int cycle = 0;
    double cyclePos = 0;
    double lastTime = -1;    // sequences: the timeline position last shown (-1: before the start)
    double nestedTime = -1;  // nested tweens: the local time last shown

    TweenValue from, start, end;
    Ref<Object> owner;
    Ref<Transform> transform;
    AnyAccessor accessor;
    std::function<void()> onUpdate, onStepComplete, onComplete;
    std::string id;

    std::vector<SequenceItem> items;
    double insertAt = 0;     // where Join places the next tween
};

}  // namespace engine::detail
