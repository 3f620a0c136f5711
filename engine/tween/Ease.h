#pragma once
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Shapes of a tween's progress over time. Both tweening styles of the game name these.
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
    Spring,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;
// Overshoot of the back eases.
inline constexpr float kBackOvershoot = 1.70158f;

// The eased share of the way for the elapsed share t; t is clamped to 0..1. Every ease gives
// 0 at 0 and 1 at 1; back, elastic and spring leave 0..1 in between. An ease value outside the
// enum reads as linear.
[[nodiscard]] float EaseValue(Ease ease, float t) noexcept;

// True for the values the enum names (content may hand over any number).
[[nodiscard]] bool IsKnownEase(Ease ease) noexcept;

// Names for content ("OutBack"); found by the reflection through argument-dependent lookup.
const std::vector<std::pair<Ease, std::string_view>>& LumoraEnumNames(Ease);

}  // namespace engine
