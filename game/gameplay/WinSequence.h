#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
class MonoBehaviour;
class RectTransform;
class SkeletonAnimation;
}  // namespace engine

// The show between the last find of a level and the win panel: the picture zooms out, a flash
// covers its rearrangement, it is blown up by a factor taken from the screen's proportions and
// pans slowly sideways, then confetti bursts and the win panel is asked for. Levels with
// skeletal art reveal and play it under a flash before the blow-up.
class WinSequence {
public:
    // What the sequence moves and reads; all of it belongs to the level that plays it.
    struct Stage {
        // The level: the sequence's timers stop when it is destroyed.
        engine::Ref<engine::MonoBehaviour> level;
        engine::Ref<engine::RectTransform> content;
        engine::Ref<engine::RectTransform> viewTranform;
        engine::Ref<engine::GameObject> itemSlots;
        // Absent for a level without animated art.
        engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
        engine::Vector3 firstScale{1, 1, 1};
        float moveDuration = 10;
        std::vector<std::string> animation;
        bool loop = false;
        // Given the closing pan as soon as it is made, for the level to keep as its levelView.
        std::function<void(engine::Tween)> onPan;
        // The final-step sound, played between the "Win" log line and the "WIN" notice.
        std::function<void()> playFinalStepSound;
    };

    // The closing pan runs from `from` to `to` in the picture's local x.
    struct PanRange {
        float from = 0;
        float to = 0;
    };

    [[nodiscard]] static float BlowUpScale(int width, int height) noexcept;
    [[nodiscard]] static PanRange PanRangeFor(float scale, int width) noexcept;
    // The range cut to where a picture `pictureWidth` wide (as blown up) still covers a view
    // `viewWidth` wide: the pan stops at the picture's edge instead of showing what lies past it.
    [[nodiscard]] static PanRange ClampToPicture(PanRange range, float pictureWidth, float viewWidth) noexcept;
    // How much larger than `scale` a picture `picture` in size must be shown to cover a view of
    // `view`; 1 when any of them is empty.
    [[nodiscard]] static float CoverFactor(engine::Vector2 view, engine::Vector2 picture, engine::Vector2 scale) noexcept;

    // Starts the sequence unless `won` is already set, and sets it. The timeline then runs on
    // game-time timers and tweens.
    static void Run(bool& won, Stage stage);
    // Plays the level's animation names on track 0 in order; the last one loops when `loop`.
    static void Play(engine::SkeletonAnimation* skeletonAnimation, const std::vector<std::string>& animation,
                     bool loop);
    // The level's frame step: a press of the primary pointer this frame freezes the pan where it
    // is, without its completion.
    static void StopPanOnPress(engine::Tween& levelView);
};
