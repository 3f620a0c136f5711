/*
 * Turns the settings of a component into a live tween and controls its playback. A table indexed
 * by animation type holds one builder per type; EnsureTween looks up the builder, runs it, then
 * applies ease, loops, delay and time base to the result. Awake and the forward and restart
 * requests go through EnsureTween, so whichever comes first makes the tween and later ones reuse
 * it while it is active. The table is shared by all components, so a builder must be set before
 * the first component that needs it wakes.
 */
#include "engine/tween/DOTweenAnimation.h"

#include <array>
#include <exception>
#include <string>

#include "engine/core/MathReflection.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine {

// The registered names are separate strings, so renaming a C++ member need not change them. The
// tween handle and the destroy flag are runtime state and are not registered.
LUMORA_DEFINE_TYPE(DOTweenAnimation, "engine.DOTweenAnimation") {
    t.Field("animationType", &DOTweenAnimation::animationType);
    t.Field("endValueV3", &DOTweenAnimation::endValueV3);
    t.Field("endValueFloat", &DOTweenAnimation::endValueFloat);
    t.Field("endValueColor", &DOTweenAnimation::endValueColor);
    t.Field("duration", &DOTweenAnimation::duration);
    t.Field("easeType", &DOTweenAnimation::easeType);
    t.Field("loops", &DOTweenAnimation::loops);
    t.Field("loopType", &DOTweenAnimation::loopType);
    t.Field("delay", &DOTweenAnimation::delay);
    t.Field("autoPlay", &DOTweenAnimation::autoPlay);
    t.Field("isIndependentUpdate", &DOTweenAnimation::isIndependentUpdate);
    t.Method("DORestart", &DOTweenAnimation::DORestart);
    t.Method("DOPlayForward", &DOTweenAnimation::DOPlayForward);
    t.Method("DOPlayBackwards", &DOTweenAnimation::DOPlayBackwards);
}

const std::vector<std::pair<DOTweenAnimationType, std::string_view>>& LumoraEnumNames(DOTweenAnimationType) {
    static const std::vector<std::pair<DOTweenAnimationType, std::string_view>> names = {
        {DOTweenAnimationType::None, "None"},
        {DOTweenAnimationType::Move, "Move"},
        {DOTweenAnimationType::LocalMove, "LocalMove"},
        {DOTweenAnimationType::Rotate, "Rotate"},
        {DOTweenAnimationType::LocalRotate, "LocalRotate"},
        {DOTweenAnimationType::Scale, "Scale"},
        {DOTweenAnimationType::Fade, "Fade"},
        {DOTweenAnimationType::Color, "Color"},
    };
    return names;
}

namespace {
// Relies on Color being the last enumerator; a type added after it would be rejected as unknown.
constexpr size_t kTypeCount = static_cast<size_t>(DOTweenAnimationType::Color) + 1;

// Captures only the property. The end value and duration are read from the component when the
// tween is built, so changing those fields later does not alter a tween already made.
DOTweenAnimation::Builder TransformBuilder(TransformProperty property) {
    return [property](DOTweenAnimation& a) {
        return TweenManager::Current().TransformTo(a.transform(), property, a.endValueV3, a.duration);
    };
}

// Built on the first call, so SetBuilder finds the table ready even during static initialisation.
// None, Fade and Color start as empty functions.
std::array<DOTweenAnimation::Builder, kTypeCount>& Builders() {
    static std::array<DOTweenAnimation::Builder, kTypeCount> builders = [] {
        std::array<DOTweenAnimation::Builder, kTypeCount> b;
        b[static_cast<size_t>(DOTweenAnimationType::Move)] = TransformBuilder(TransformProperty::Position);
        b[static_cast<size_t>(DOTweenAnimationType::LocalMove)] = TransformBuilder(TransformProperty::LocalPosition);
        b[static_cast<size_t>(DOTweenAnimationType::Rotate)] = TransformBuilder(TransformProperty::Rotation);
        b[static_cast<size_t>(DOTweenAnimationType::LocalRotate)] = TransformBuilder(TransformProperty::LocalRotation);
        b[static_cast<size_t>(DOTweenAnimationType::Scale)] = TransformBuilder(TransformProperty::LocalScale);
        return b;
    }();
    return builders;
}
}  // namespace

void DOTweenAnimation::SetBuilder(DOTweenAnimationType type, Builder builder) {
    const auto index = static_cast<size_t>(type);
    // A negative enum value becomes a huge size_t, so one upper bound covers both ends.
    if (index >= kTypeCount || type == DOTweenAnimationType::None) {
        Log::Error("DOTweenAnimation.SetBuilder was given an unknown animation type");
        return;
    }
    Builders()[index] = std::move(builder);
}

void DOTweenAnimation::Awake() { EnsureTween(autoPlay); }

void DOTweenAnimation::DORestart() {
    if (EnsureTween(true)) tween_.Restart();
}

void DOTweenAnimation::DOPlayForward() {
    if (EnsureTween(true)) tween_.PlayForward();
}

// Skips EnsureTween: without a tween that has run there is nothing to play back.
void DOTweenAnimation::DOPlayBackwards() { tween_.PlayBackwards(); }

// Returns true when tween_ can be used. `play` matters only for a tween made by this call; an
// existing one keeps its current state.
bool DOTweenAnimation::EnsureTween(bool play) {
    if (tween_.IsActive()) return true;
    if (animationType == DOTweenAnimationType::None) return false;
    const auto index = static_cast<size_t>(animationType);
    if (index >= kTypeCount) {
        Log::Error(ToString() + ": unknown animation type " + std::to_string(index) + "; nothing is animated", this);
        return false;
    }
    const Builder& build = Builders()[index];
    // Calling an empty std::function would throw, so a type without a builder is reported here.
    if (!build) {
        Log::Error(ToString() + ": no tween is available for animation type " + EnumToString(animationType) +
                       "; nothing is animated",
                   this);
        return false;
    }
    Tween made;
    try {
        made = build(*this);
    } catch (const std::exception& e) {
        // A failing builder leaves tween_ unassigned, so the next request tries again.
        Log::Exception(ToString() + ": making its tween threw: " + e.what(), this);
        return false;
    }
    if (!made.IsActive()) return false;
    tween_ = made;
    // Turning auto-kill off keeps the tween after it completes, which the restart and backward
    // calls depend on.
    tween_.SetEase(easeType).SetLoops(loops, loopType).SetDelay(delay).SetUpdate(isIndependentUpdate).SetAutoKill(false);
    if (!play) tween_.Pause();
    // A killed tween can be replaced by a later call, so the flag keeps the callback from being
    // added twice. The callback reads tween_ when it runs and therefore ends the newest one.
    if (!killOnDestroy_) {
        // Also when the component goes before it ever woke.
        killOnDestroy_ = true;
        AddDestroyCallback([this] { tween_.Kill(); });
    }
    return true;
}

}  // namespace engine
