/*
 * Computes eased progress from elapsed progress. EaseValue is the entry point: it settles
 * everything at or beyond the ends, and NaN, before calling Evaluate, so the formulas only see t
 * strictly between 0 and 1. Evaluate works in double and the result is narrowed to float at the
 * end. In-out forms run a scaled in curve up to t = 0.5 and an out curve after it.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {
constexpr double kPi = std::numbers::pi;

// Four parabolas of equal curvature that meet at 1. Since n = d * d, the first reaches 1 at t =
// 1/d; each later one is centred on its own low point. For t = 0.5 the second applies: the offset
// from 1.5/d is about -0.045, giving 0.015625 + 0.75 = 0.765625.
double OutBounce(double t) {
    constexpr double n = 7.5625, d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    // The last arc ends exactly on 1: at t = 1 the square term is 0.015625.
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

// In, out and in-out forms of the power curves t^p.
double InPow(double t, int p) { return std::pow(t, p); }
// The in curve turned by half a turn: t = 0.25 with p = 2 gives 1 - 0.5625 = 0.4375.
double OutPow(double t, int p) { return 1 - std::pow(1 - t, p); }
double InOutPow(double t, int p) {
    return t < 0.5 ? std::pow(2, p - 1) * std::pow(t, p) : 1 - std::pow(-2 * t + 2, p) / 2;
}

double Evaluate(Ease ease, double t) {
    constexpr double c1 = kBackOvershoot;
    constexpr double c2 = c1 * 1.525;
    // One more than c1, so that the back curve ends at c3 - c1 = 1.
    constexpr double c3 = c1 + 1;
    constexpr double c4 = 2 * kPi / 3;
    constexpr double c5 = 2 * kPi / 4.5;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad: return InPow(t, 2);
        case Ease::OutQuad: return OutPow(t, 2);
        case Ease::InOutQuad: return InOutPow(t, 2);
        case Ease::InCubic: return InPow(t, 3);
        case Ease::OutCubic: return OutPow(t, 3);
        case Ease::InOutCubic: return InOutPow(t, 3);
        case Ease::InQuart: return InPow(t, 4);
        case Ease::OutQuart: return OutPow(t, 4);
        case Ease::InOutQuart: return InOutPow(t, 4);
        case Ease::InQuint: return InPow(t, 5);
        case Ease::OutQuint: return OutPow(t, 5);
        case Ease::InOutQuint: return InOutPow(t, 5);
        // The power alone would give 2^-10 at 0 instead of 0, hence the pinned end.
        case Ease::InExpo: return t <= 0 ? 0 : std::pow(2, 10 * t - 10);
        case Ease::OutExpo: return t >= 1 ? 1 : 1 - std::pow(2, -10 * t);
        case Ease::InOutExpo:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
        // The root needs t no greater than 1, which EaseValue ensures.
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                           : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
        // Negative until t = c1/c3, about 0.63: at t = 0.5 it is about -0.088.
        case Ease::InBack: return c3 * t * t * t - c1 * t * t;
        case Ease::OutBack: return 1 + c3 * std::pow(t - 1, 3) + c1 * std::pow(t - 1, 2);
        case Ease::InOutBack:
            return t < 0.5 ? (std::pow(2 * t, 2) * ((c2 + 1) * 2 * t - c2)) / 2
                           : (std::pow(2 * t - 2, 2) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
        case Ease::InElastic:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            // The offset 10.75 sets the phase so that at t = 1 the sine is -1 and the curve
            // arrives at 1.
            return -std::pow(2, 10 * t - 10) * std::sin((t * 10 - 10.75) * c4);
        case Ease::OutElastic:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            return std::pow(2, -10 * t) * std::sin((t * 10 - 0.75) * c4) + 1;
        case Ease::InOutElastic:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            // At t = 0.5 the sine is -1 in both branches, so each gives 0.5 and the halves join.
            return t < 0.5 ? -(std::pow(2, 20 * t - 10) * std::sin((20 * t - 11.125) * c5)) / 2
                           : (std::pow(2, -20 * t + 10) * std::sin((20 * t - 11.125) * c5)) / 2 + 1;
        // Mirrors the out form: t = 0.5 gives 1 - 0.765625 = 0.234375.
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return t < 0.5 ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
        // Needs 1 - t to be non-negative, because a fractional power of a negative number is NaN.
        case Ease::Spring:
            // Overshoots the end and settles on it.
            return (std::sin(t * kPi * (0.2 + 2.5 * t * t * t)) * std::pow(1 - t, 2.2) + t) * (1 + 1.2 * (1 - t));
    }
    // Reached only by values outside the enum, which therefore act as linear.
    return t;
}
}  // namespace

float EaseValue(Ease ease, float t) noexcept {
    // Written as a negation because every comparison with NaN is false; `t <= 0` would let NaN
    // through.
    if (!(t > 0)) return 0;  // also NaN
    if (t >= 1) return 1;
    return static_cast<float>(Evaluate(ease, t));
}

// A range test that relies on Linear staying first and Spring last in the enum.
bool IsKnownEase(Ease ease) noexcept {
    return static_cast<int>(ease) >= static_cast<int>(Ease::Linear) &&
           static_cast<int>(ease) <= static_cast<int>(Ease::Spring);
}

// The argument's value is unused; its type selects the overload. A new ease needs an entry here as
// well as a case in Evaluate.
const std::vector<std::pair<Ease, std::string_view>>& LumoraEnumNames(Ease) {
    static const std::vector<std::pair<Ease, std::string_view>> names = {
        {Ease::Linear, "Linear"},
        {Ease::InSine, "InSine"}, {Ease::OutSine, "OutSine"}, {Ease::InOutSine, "InOutSine"},
        {Ease::InQuad, "InQuad"}, {Ease::OutQuad, "OutQuad"}, {Ease::InOutQuad, "InOutQuad"},
        {Ease::InCubic, "InCubic"}, {Ease::OutCubic, "OutCubic"}, {Ease::InOutCubic, "InOutCubic"},
        {Ease::InQuart, "InQuart"}, {Ease::OutQuart, "OutQuart"}, {Ease::InOutQuart, "InOutQuart"},
        {Ease::InQuint, "InQuint"}, {Ease::OutQuint, "OutQuint"}, {Ease::InOutQuint, "InOutQuint"},
        {Ease::InExpo, "InExpo"}, {Ease::OutExpo, "OutExpo"}, {Ease::InOutExpo, "InOutExpo"},
        {Ease::InCirc, "InCirc"}, {Ease::OutCirc, "OutCirc"}, {Ease::InOutCirc, "InOutCirc"},
        {Ease::InBack, "InBack"}, {Ease::OutBack, "OutBack"}, {Ease::InOutBack, "InOutBack"},
        {Ease::InElastic, "InElastic"}, {Ease::OutElastic, "OutElastic"}, {Ease::InOutElastic, "InOutElastic"},
        {Ease::InBounce, "InBounce"}, {Ease::OutBounce, "OutBounce"}, {Ease::InOutBounce, "InOutBounce"},
        {Ease::Spring, "Spring"},
    };
    return names;
}

}  // namespace engine
