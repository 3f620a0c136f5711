#pragma once
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeMacros.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/Tween.h"

namespace engine {

enum class DOTweenAnimationType { None, Move, LocalMove, Rotate, LocalRotate, Scale, Fade, Color };

// Names for content ("LocalMove"); found by the reflection through argument-dependent lookup.
const std::vector<std::pair<DOTweenAnimationType, std::string_view>>& LumoraEnumNames(DOTweenAnimationType);

// A tween set up in content on the object it animates. The tween is made when the component
// first wakes (playing when autoPlay is set, paused otherwise) or at the first request before
// that, and it stays after completing so that it can be restarted or played either way. The
// start value is read when the tween first starts running; restarts go back to it.
class DOTweenAnimation : public Component {
    LUMORA_OBJECT(DOTweenAnimation, Component)
public:
    DOTweenAnimationType animationType = DOTweenAnimationType::None;
    // Move, LocalMove, Scale: a position or scale; Rotate, LocalRotate: Euler angles.
    Vector3 endValueV3{};
    // Fade: an alpha.
    float endValueFloat = 0;
    Color endValueColor = Color::white();
    float duration = 1;
    Ease easeType = kDefaultEase;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    float delay = 0;
    bool autoPlay = true;
    // Driven by unscaled time.
    bool isIndependentUpdate = false;

    // From the start values, delay included.
    void DORestart();
    void DOPlayForward();
    // Back towards the start values; does nothing before the tween has run.
    void DOPlayBackwards();

    [[nodiscard]] const Tween& tween() const noexcept { return tween_; }

    // Makes the tween of one animation type; the component then applies its ease, loops, delay
    // and time base. Transform types are built in; graphics (fade, colour) are registered by
    // the UI layer.
    using Builder = std::function<Tween(DOTweenAnimation& animation)>;
    static void SetBuilder(DOTweenAnimationType type, Builder builder);

    void Awake() override;

private:
    bool EnsureTween(bool play);

    Tween tween_;
    bool killOnDestroy_ = false;
};

}  // namespace engine
